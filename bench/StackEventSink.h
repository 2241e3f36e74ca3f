#pragma once
// A sink of the player's events for a benchmark's own client: it lives on the benchmark's stack
// (no reference counting), answers as IDispatch and _IiTunesEvents, and takes every event and
// does nothing with it unless a sink of its own says otherwise.
#include <windows.h>
#include <ocidl.h>

#include "agent/player/ITunesIds.h"

namespace plk {

class StackEventSink : public IDispatch {
 public:
  StackEventSink() = default;
  virtual ~StackEventSink() = default;
  StackEventSink(const StackEventSink&) = delete;
  StackEventSink& operator=(const StackEventSink&) = delete;

  // Advised on the player's events, as a client of the player asks for them.
  void Advise(IDispatch* app) {
    IConnectionPointContainer* container = nullptr;
    app->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
    if (!container) return;
    container->FindConnectionPoint(__uuidof(_IiTunesEvents), &point_);
    container->Release();
    if (point_) point_->Advise(static_cast<IDispatch*>(this), &cookie_);
  }
  // Whether it was advised (and now is not).
  bool Unadvise() {
    if (!point_) return false;
    point_->Unadvise(cookie_);
    point_->Release();
    point_ = nullptr;
    return true;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(_IiTunesEvents)) {
      *out = static_cast<IDispatch*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives on the benchmark's stack
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return S_OK;
  }

 private:
  IConnectionPoint* point_ = nullptr;
  DWORD cookie_ = 0;
};

}  // namespace plk
