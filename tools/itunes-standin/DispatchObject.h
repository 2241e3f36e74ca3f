#pragma once
// The IUnknown and IDispatch half of every object the stand-in hands out: reference counting, and
// late binding by name through the type information of the stand-in's own type library.
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "tools/itunes-standin/HeldObjects.h"
#include "tools/itunes-standin/TypeInfoCache.h"

namespace standin {

template <class I, const IID* Iid>
class DispatchObject : public I {
 public:
  DispatchObject() { CountObject(*Iid, 1); }
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;
  virtual ~DispatchObject() { CountObject(*Iid, -1); }
  LONG RefCount() const { return refs_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, *Iid))
      *out = static_cast<I*>(this);
    else
      *out = QueryOther(riid);
    if (!*out) return E_NOINTERFACE;
    static_cast<IUnknown*>(*out)->AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    ITypeInfo* ti = TypeInfoFor(*Iid);
    if (!ti) return E_UNEXPECTED;
    ti->AddRef();
    *info = ti;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    ITypeInfo* ti = TypeInfoFor(*Iid);
    return ti ? DispGetIDsOfNames(ti, names, count, ids) : E_UNEXPECTED;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excep, UINT* argErr) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    ITypeInfo* ti = TypeInfoFor(*Iid);
    if (!ti) return E_UNEXPECTED;
    nullText_ = false;
    HRESULT hr = DispInvoke(static_cast<I*>(this), ti, id, flags, params, result, excep, argErr);
    // The type library's dispatch copies a null string into an empty one; a caller by name must
    // still see that the player has no text there.
    if (SUCCEEDED(hr) && nullText_ && result && result->vt == VT_BSTR) {
      SysFreeString(result->bstrVal);
      result->bstrVal = nullptr;
    }
    return hr;
  }

 protected:
  // Further interfaces an object answers for (without the AddRef, which QueryInterface adds).
  virtual void* QueryOther(REFIID) { return nullptr; }
  void ReturnsNullText() { nullText_ = true; }

 private:
  LONG refs_ = 1;
  bool nullText_ = false;
};

}  // namespace standin
