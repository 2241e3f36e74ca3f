/*
 * Declares the COM collection that SourceObject::get_Playlists creates anew on each successful
 * call, through which a client counts the playlists, enumerates them or fetches a single one.
 */
#pragma once
// The library source's playlists, by position from 1 and by name.
#include "generated/iTunesStandin.h"
#include "tools/itunes-standin/DispatchObject.h"

namespace standin {

class PlaylistCollectionObject : public DispatchObject<IStandinPlaylistCollection, &IID_IStandinPlaylistCollection> {
 public:
  PlaylistCollectionObject();
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override;
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IStandinPlaylist** out) override;
  HRESULT STDMETHODCALLTYPE get_ItemByName(BSTR name, IStandinPlaylist** out) override;

 private:
  unsigned generation_;
};

}  // namespace standin
