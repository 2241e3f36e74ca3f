#include "agent/player/ITunesApp.h"

namespace plk {

ITunesApp ITunesApp::Create(HRESULT* result) {
  ITunesApp app;
  HRESULT hr = CoCreateInstance(kCLSID_iTunesApp, nullptr, CLSCTX_LOCAL_SERVER, __uuidof(IiTunes),
                                app.app_.put_void());
  if (hr == REGDB_E_IIDNOTREG) {
    // iTunes could not hand its application interface across processes (its type library is
    // registered incompletely or damaged). The same object still answers as an IDispatch, and
    // IDispatch is all of IiTunes we ever call.
    ComPtr<IDispatch> dispatch;
    hr = CoCreateInstance(kCLSID_iTunesApp, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, dispatch.put_void());
    if (SUCCEEDED(hr) && dispatch) app.app_ = ComPtr<IiTunes>::Share(static_cast<IiTunes*>(dispatch.get()));
  }
  if (result) *result = hr;
  if (FAILED(hr) || !app.app_) return {};
  app.object_ = DispatchObject(ComPtr<IDispatch>::Share(app.app_.get()), std::make_shared<DispatchLink>(), Ids());
  return app;
}

void ITunesApp::reset() {
  if (object_.link()) object_.link()->alive = false;
  object_ = DispatchObject();
  app_.reset();
}

}  // namespace plk
