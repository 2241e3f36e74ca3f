/*
 * Declares the COM object for one playlist, which is no more than an index into the loaded library
 * and the generation that index belongs to.
 */
#pragma once
// A playlist: its name, shuffle and repeat, its tracks, and starting it.
#include "generated/iTunesStandin.h"
#include "tools/itunes-standin/DispatchObject.h"

namespace standin {

class PlaylistObject : public DispatchObject<IStandinPlaylist, &IID_IStandinPlaylist> {
 public:
  explicit PlaylistObject(int playlist);
  static std::wstring NameOf(int playlist);  // playlist:P

  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE get_Shuffle(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE put_Shuffle(VARIANT_BOOL on) override;
  HRESULT STDMETHODCALLTYPE get_SongRepeat(LONG* out) override;
  HRESULT STDMETHODCALLTYPE put_SongRepeat(LONG mode) override;
  HRESULT STDMETHODCALLTYPE get_Tracks(IStandinTrackCollection** out) override;
  HRESULT STDMETHODCALLTYPE PlayFirstTrack() override;

 private:
  // Must hold before playlist_ is used to look anything up in the model.
  bool Alive() const;

  // Counted from 0, one below the number in NameOf.
  int playlist_;
  unsigned generation_;
};

}  // namespace standin
