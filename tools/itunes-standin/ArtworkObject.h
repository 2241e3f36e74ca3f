#pragma once
// One artwork of a track: its format, and writing its picture to a file.
#include "generated/iTunesStandin.h"
#include "tools/itunes-standin/DispatchObject.h"

namespace standin {

class ArtworkObject : public DispatchObject<IStandinArtwork, &IID_IStandinArtwork> {
 public:
  ArtworkObject(int track, int index);
  static std::wstring NameOf(int track, int index);  // artwork:T:I

  HRESULT STDMETHODCALLTYPE get_Format(LONG* out) override;
  HRESULT STDMETHODCALLTYPE SaveArtworkToFile(BSTR path) override;

 private:
  bool Usable(const wchar_t* member) const;

  int track_;
  int index_;
  unsigned generation_;
};

}  // namespace standin
