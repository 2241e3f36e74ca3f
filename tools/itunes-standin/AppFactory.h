#pragma once
// The class object registered for iTunesApp: every client gets the one application object.
#include <windows.h>
#include <unknwn.h>

namespace standin {

class AppObject;

class AppFactory : public IClassFactory {
 public:
  explicit AppFactory(AppObject* app) : app_(app) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives as long as the server
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  AppObject* app_;
};

}  // namespace standin
