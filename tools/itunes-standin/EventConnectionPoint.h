#pragma once
// The application's connection point for _IiTunesEvents: the sinks advised on it, each asked for
// _IiTunesEvents itself, and calling them with an event.
#include <windows.h>
#include <ocidl.h>
#include <wrl/client.h>

#include <vector>

#include "tools/itunes-standin/PlayerEvent.h"

namespace standin {

class EventConnectionPoint : public IConnectionPoint {
 public:
  explicit EventConnectionPoint(IConnectionPointContainer* container);
  EventConnectionPoint(const EventConnectionPoint&) = delete;
  EventConnectionPoint& operator=(const EventConnectionPoint&) = delete;
  virtual ~EventConnectionPoint() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override;
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** out) override;

  int Count() const { return static_cast<int>(sinks_.size()); }
  LONG RefCount() const { return refs_; }
  // Calls every sink advised now; a sink that fails or is gone does not stop the others.
  void Call(const PlayerEvent& event);
  void Clear() { sinks_.clear(); }  // the container is going away
  void Orphan() { container_ = nullptr; }

 private:
  struct Sink {
    DWORD cookie;
    Microsoft::WRL::ComPtr<IDispatch> dispatch;
  };
  LONG refs_ = 1;
  IConnectionPointContainer* container_;  // not held: the container holds this
  std::vector<Sink> sinks_;
  DWORD nextCookie_ = 1;
};

}  // namespace standin
