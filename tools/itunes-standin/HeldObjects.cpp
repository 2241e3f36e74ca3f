/*
 * Keeps a count of living objects by kind, which DispatchObject raises in its constructor and
 * lowers in its destructor through CountObject.
 */
#include "tools/itunes-standin/HeldObjects.h"

#include "generated/iTunesStandin.h"
#include "tools/itunes-standin/StandinServer.h"

namespace standin {

// Looks the kind up without inserting it, so one never counted gives 0 and stays out of All.
int HeldObjects::Live(const std::wstring& kind) const {
  auto it = live_.find(kind);
  return it == live_.end() ? 0 : it->second;
}

// Interfaces not listed here share one count under "other".
const wchar_t* KindOf(REFIID iid) {
  if (IsEqualIID(iid, IID_IiTunes)) return L"app";
  if (IsEqualIID(iid, IID_IStandinTrack)) return L"track";
  if (IsEqualIID(iid, IID_IStandinTrackCollection)) return L"tracks";
  if (IsEqualIID(iid, IID_IStandinPlaylist)) return L"playlist";
  if (IsEqualIID(iid, IID_IStandinPlaylistCollection)) return L"playlists";
  if (IsEqualIID(iid, IID_IStandinSource)) return L"source";
  if (IsEqualIID(iid, IID_IStandinArtworkCollection)) return L"artworks";
  if (IsEqualIID(iid, IID_IStandinArtwork)) return L"artwork";
  return L"other";
}

void CountObject(REFIID iid, int delta) { StandinServer::Get().Objects().Add(KindOf(iid), delta); }

}  // namespace standin
