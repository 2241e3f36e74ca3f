#pragma once
// How many objects of each kind the player has handed out and not yet got back: every object
// counts itself in while it lives. What clients still hold is that, less the player's own
// reference to its application object and connection point.
#include <windows.h>

#include <map>
#include <string>

namespace standin {

class HeldObjects {
 public:
  void Add(const std::wstring& kind, int delta) { live_[kind] += delta; }
  int Live(const std::wstring& kind) const;
  const std::map<std::wstring, int>& All() const { return live_; }

 private:
  std::map<std::wstring, int> live_;
};

// The kind an object of the stand-in's interfaces is counted under: app, track, tracks, playlist,
// playlists, source, artworks, artwork.
const wchar_t* KindOf(REFIID iid);
void CountObject(REFIID iid, int delta);

}  // namespace standin
