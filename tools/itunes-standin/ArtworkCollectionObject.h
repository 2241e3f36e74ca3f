#pragma once
// A track's artworks, items from 1.
#include "generated/iTunesStandin.h"
#include "tools/itunes-standin/DispatchObject.h"

namespace standin {

class ArtworkCollectionObject : public DispatchObject<IStandinArtworkCollection, &IID_IStandinArtworkCollection> {
 public:
  explicit ArtworkCollectionObject(int track);
  static std::wstring NameOf(int track);  // artworks:T

  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override;
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IStandinArtwork** out) override;

 private:
  int track_;  // index into the library's tracks
  unsigned generation_;
};

}  // namespace standin
