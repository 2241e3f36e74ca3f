/*
 * Declares the COM object for the library source, which stores no library data of its own.
 */
#pragma once
// The library source, holding every playlist.
#include "generated/iTunesStandin.h"
#include "tools/itunes-standin/DispatchObject.h"

namespace standin {

class SourceObject : public DispatchObject<IStandinSource, &IID_IStandinSource> {
 public:
  SourceObject();
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE get_Playlists(IStandinPlaylistCollection** out) override;

 private:
  // Compared with the server's generation on each call; a difference means the library was
  // replaced.
  unsigned generation_;
};

}  // namespace standin
