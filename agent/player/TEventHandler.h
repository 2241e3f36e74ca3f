#pragma once
// An event sink: subscribes to a source's event interface through its connection point and
// forwards every event, unchanged, to a member function of its parent.
#include <ocidl.h>

#include <utility>

#include "common/win/ComPtr.h"

namespace TEventHandlerNamespace {

template <class Parent, class Source, class Events>
class TEventHandler final : public IDispatch {
 public:
  using Callback = HRESULT (Parent::*)(TEventHandler* sink, DISPID dispid, REFIID riid, LCID lcid,
                                       WORD flags, DISPPARAMS* params, VARIANT* result,
                                       EXCEPINFO* exception, UINT* argError);

  // Starts with one reference: the creator's.
  TEventHandler(Parent* parent, Callback callback) : parent(parent), callback(callback) {}
  TEventHandler(const TEventHandler&) = delete;
  TEventHandler& operator=(const TEventHandler&) = delete;

  // Subscribes to the source's events. What went wrong, if anything: the step that failed
  // (`failedStep`, a literal) and its result; the sink is then detached and silent.
  struct Subscription {
    HRESULT result = S_OK;
    const wchar_t* failedStep = nullptr;
    explicit operator bool() const { return failedStep == nullptr; }
  };
  Subscription AttachTo(Source* source) {
    plk::ComPtr<IUnknown> self;
    QueryInterface(IID_IUnknown, self.put_void());  // our own, which always answers; checked below anyway
    if (!self || !source) return {E_POINTER, L"the sink or the source"};
    plk::ComPtr<IConnectionPointContainer> container;
    HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, container.put_void());
    if (!container) return {FAILED(hr) ? hr : E_NOINTERFACE, L"IConnectionPointContainer"};
    plk::ComPtr<IConnectionPoint> point;
    hr = container->FindConnectionPoint(__uuidof(Events), point.put());
    container.reset();
    if (!point) return {FAILED(hr) ? hr : E_NOINTERFACE, L"FindConnectionPoint"};
    connectionPoint = point;
    DWORD newCookie = 0;
    hr = point->Advise(self.get(), &newCookie);
    if (FAILED(hr)) {
      if (connectionPoint == point) connectionPoint.reset();
      return {hr, L"Advise"};
    }
    // An event delivered during Advise may already have detached the sink; then the fresh
    // subscription must not outlive it.
    if (connectionPoint == point)
      cookie = newCookie;
    else
      point->Unadvise(newCookie);  // refused only by a source that is going, and forgets its sinks
    return {};
  }

  // Ends the subscription.
  void Detach() {
    if (!connectionPoint) return;
    plk::ComPtr<IConnectionPoint> point = std::move(connectionPoint);
    const DWORD oldCookie = cookie;
    cookie = 0;
    // Refused only by a source that is gone or going, which forgets its sinks with it.
    if (oldCookie) point->Unadvise(oldCookie);
  }

  // Lets go of the subscription without asking the source, whose process is gone.
  void Forget() {
    connectionPoint.reset();
    cookie = 0;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(Events)) {
      AddRef();
      *object = static_cast<IDispatch*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refCount); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG count = InterlockedDecrement(&refCount);
    if (count == 0) {
      Detach();
      delete this;
    }
    return count;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argError) override {
    // The parent may let go of this sink inside the event (iTunes about to quit); the sink
    // must outlive the call.
    AddRef();
    const HRESULT hr = (parent->*callback)(this, dispid, riid, lcid, flags, params, result, exception, argError);
    Release();
    return hr;
  }

  // Whether the sink is subscribed.
  bool IsAttached() const { return static_cast<bool>(connectionPoint); }
  LONG RefCount() const { return refCount; }

 private:
  ~TEventHandler() = default;  // only Release deletes

  LONG refCount = 1;
  Parent* parent;
  plk::ComPtr<IConnectionPoint> connectionPoint;
  DWORD cookie = 0;
  Callback callback;
};

}  // namespace TEventHandlerNamespace
