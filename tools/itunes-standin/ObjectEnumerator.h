#pragma once
// What For Each in a script client walks: an IEnumVARIANT over the objects of a collection as it
// stood when _NewEnum was asked, each handed out as a VT_DISPATCH.
#include <windows.h>
#include <oaidl.h>

#include <vector>

namespace standin {

class ObjectEnumerator : public IEnumVARIANT {
 public:
  // Takes over one reference to each object.
  explicit ObjectEnumerator(std::vector<IDispatch*> items, size_t next = 0);
  ObjectEnumerator(const ObjectEnumerator&) = delete;
  ObjectEnumerator& operator=(const ObjectEnumerator&) = delete;
  virtual ~ObjectEnumerator();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override;

 private:
  LONG refs_ = 1;
  std::vector<IDispatch*> items_;
  size_t next_;
};

}  // namespace standin
