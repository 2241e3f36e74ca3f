#pragma once
// iTunes' application object, created through COM as a local server. Everything the agent asks
// of iTunes starts here.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "agent/player/DispatchObject.h"
#include "agent/player/ITunesIds.h"
#include "agent/player/ITunesPlaylist.h"
#include "agent/player/ITunesSource.h"
#include "agent/player/ITunesTrack.h"
#include "common/win/ComPtr.h"

namespace plk {

class ITunesApp {
 public:
  ITunesApp() = default;
  static DispIdCache& Ids() {
    static DispIdCache ids;
    return ids;
  }

  // CoCreateInstance of iTunesApp, asking for IDispatch. COM starts iTunes when it is not
  // running and returns once its automation server is ready. Empty on failure.
  static ITunesApp Create(HRESULT* result = nullptr);

  explicit operator bool() const { return app_ && *app_; }
  IDispatch* get() const { return app_ ? app_->get() : nullptr; }

  // Lets go of iTunes: this reference and every object obtained through it, held anywhere (also
  // in copies of this object), are given back, and none of them calls iTunes any more.
  void reset();

  // The connection's state: false once let go of, or while iTunes leaves calls unanswered.
  bool Reachable() const { return link_ && link_->Reachable(); }
  // Keeps a reference to an event's object until a call goes through (DispatchLink).
  void KeepUntilAnswered(IDispatch* object) const {
    if (link_ && object) link_->KeepUntilAnswered(ComPtr<IDispatch>::Share(object));
  }
  // iTunes refused a call, or left it unanswered, and none has gone through since.
  bool Refusing() const { return link_ && link_->Refusing(); }
  // iTunes' process was found gone by a call.
  bool PlayerGone() const { return link_ && link_->dead(); }
  // Run once when a call finds iTunes' process gone.
  void OnPlayerGone(std::function<void()> action) const {
    if (link_) link_->onDead = std::move(action);
  }

  bool PlayPause() const { return object_.Call(L"PlayPause"); }
  bool Pause() const { return object_.Call(L"Pause"); }
  bool NextTrack() const { return object_.Call(L"NextTrack"); }
  bool PreviousTrack() const { return object_.Call(L"PreviousTrack"); }
  bool UpdateIPod() const { return object_.Call(L"UpdateIPod"); }
  bool Quit() const { return object_.Call(L"Quit"); }

  // 1 while playing.
  std::optional<int32_t> PlayerState() const { return object_.GetInt(L"PlayerState"); }
  std::optional<int32_t> SoundVolume() const { return object_.GetInt(L"SoundVolume"); }
  bool SetSoundVolume(int32_t volume) const { return object_.Put(L"SoundVolume", Variant::Int(volume)); }
  std::optional<bool> Mute() const { return object_.GetBool(L"Mute"); }
  bool SetMute(bool on) const { return object_.Put(L"Mute", Variant::Bool(on)); }
  // Seconds into the current track.
  std::optional<int32_t> PlayerPosition() const { return object_.GetInt(L"PlayerPosition"); }
  bool SetPlayerPosition(int32_t seconds) const { return object_.Put(L"PlayerPosition", Variant::Int(seconds)); }

  // Each is empty when iTunes has no such object.
  ITunesTrack CurrentTrack() const { return ITunesTrack(object_.GetObject(L"CurrentTrack", ITunesTrack::Ids())); }
  ITunesPlaylist CurrentPlaylist() const {
    return ITunesPlaylist(object_.GetObject(L"CurrentPlaylist", ITunesPlaylist::Ids()));
  }
  // A track iTunes handed over otherwise (an event's argument), held like those obtained here.
  ITunesTrack TrackFrom(IDispatch* track) const {
    if (!track || !link_) return {};
    return ITunesTrack(DispatchObject(ComPtr<IDispatch>::Share(track), link_, ITunesTrack::Ids()));
  }
  ITunesSource LibrarySource() const {
    return ITunesSource(object_.GetObject(L"LibrarySource", ITunesSource::Ids()));
  }

 private:
  std::shared_ptr<ComPtr<IDispatch>> app_;  // shared by copies, so that reset lets go for all
  std::shared_ptr<DispatchLink> link_;
  DispatchObject object_;  // the same object, late-bound
};

}  // namespace plk
