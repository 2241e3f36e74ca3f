#include "agent/player/ITunesApp.h"

namespace plk {

ITunesApp ITunesApp::Create(HRESULT* result) {
  ITunesApp app;
  HRESULT hr = CoCreateInstance(kCLSID_iTunesApp, nullptr, CLSCTX_LOCAL_SERVER, __uuidof(IiTunes),
                                app.app_.put_void());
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
