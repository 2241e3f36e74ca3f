/*
 * Declares one COM object with two faces: the IiTunes automation members, which come in through
 * DispatchObject, and IConnectionPointContainer, where a client asks for the connection point to
 * advise its sink on. Both faces share a single reference count and a single interface lookup. The
 * player's own code reaches the same connection point through Sinks(), so sinks advised by clients
 * and events fired by the player meet in one object.
 */
#pragma once
// The application object every client gets (one per player): transport, volume, mute, position,
// the current track and playlist, the library source, and the connection point for events.
#include <ocidl.h>

#include "generated/iTunesStandin.h"
#include "tools/itunes-standin/DispatchObject.h"
#include "tools/itunes-standin/EventConnectionPoint.h"

namespace standin {

class AppObject : public DispatchObject<IiTunes, &IID_IiTunes>, public IConnectionPointContainer {
 public:
  AppObject();
  ~AppObject() override;

  // Both bases declare the IUnknown methods, so these three overrides send a call arriving through
  // either vtable to DispatchObject. Without them the IConnectionPointContainer side would stay
  // pure virtual and the class could not be created.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    return DispatchObject::QueryInterface(riid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return DispatchObject::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return DispatchObject::Release(); }

  HRESULT STDMETHODCALLTYPE PlayPause() override;
  HRESULT STDMETHODCALLTYPE Pause() override;
  HRESULT STDMETHODCALLTYPE NextTrack() override;
  HRESULT STDMETHODCALLTYPE PreviousTrack() override;
  HRESULT STDMETHODCALLTYPE UpdateIPod() override;
  HRESULT STDMETHODCALLTYPE Quit() override;
  HRESULT STDMETHODCALLTYPE get_PlayerState(LONG* out) override;
  HRESULT STDMETHODCALLTYPE get_SoundVolume(LONG* out) override;
  HRESULT STDMETHODCALLTYPE put_SoundVolume(LONG volume) override;
  HRESULT STDMETHODCALLTYPE get_Mute(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE put_Mute(VARIANT_BOOL muted) override;
  HRESULT STDMETHODCALLTYPE get_PlayerPosition(LONG* out) override;
  HRESULT STDMETHODCALLTYPE put_PlayerPosition(LONG seconds) override;
  HRESULT STDMETHODCALLTYPE get_CurrentTrack(IStandinTrack** out) override;
  HRESULT STDMETHODCALLTYPE get_CurrentPlaylist(IStandinPlaylist** out) override;
  HRESULT STDMETHODCALLTYPE get_LibrarySource(IStandinSource** out) override;
  HRESULT STDMETHODCALLTYPE Play() override;
  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE BackTrack() override;
  HRESULT STDMETHODCALLTYPE FastForward() override;
  HRESULT STDMETHODCALLTYPE Rewind() override;
  HRESULT STDMETHODCALLTYPE Resume() override;

  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** out) override;

  // The reference is borrowed, with no AddRef: it is good only while something still holds the
  // connection point.
  EventConnectionPoint& Sinks() { return *events_; }

 protected:
  // The result is untyped and the two bases lie at different addresses, so a pointer for
  // IConnectionPointContainer must be cast to that base before it becomes void*.
  void* QueryOther(REFIID riid) override;

 private:
  EventConnectionPoint* events_;  // one reference held
};

}  // namespace standin
