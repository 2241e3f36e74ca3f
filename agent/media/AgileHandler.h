#pragma once
// The IUnknown of a handler that Windows calls back on any thread (an operation completed, a
// session changed): one interface and IAgileObject, so it is never marshalled; counted, and
// deleted by its last Release, which may come after its creator has let go.
#include <windows.h>

#include <atomic>

#include "agent/media/MediaControlApi.h"

namespace plk::winrt {

template <class Interface, const GUID& kIid>
class AgileHandler : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == kIid || iid == kIID_IAgileObject) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  AgileHandler() = default;
  virtual ~AgileHandler() = default;

 private:
  std::atomic<ULONG> refs_{1};
};

}  // namespace plk::winrt
