#include "agent/player/ITunesApp.h"

#include "agent/player/OutgoingCall.h"
#include "common/DiagnosticsLog.h"

namespace plk {

ITunesApp ITunesApp::Create(HRESULT* result) {
  ComPtr<IiTunes> created;
  HRESULT hr;
  {
    OutgoingCall call;
    hr = CoCreateInstance(kCLSID_iTunesApp, nullptr, CLSCTX_LOCAL_SERVER, __uuidof(IiTunes), created.put_void());
  }
  if (result) *result = hr;
  if (FAILED(hr) || !created) {
    LogF("connect", L"iTunes' application object could not be created: 0x%08lX", static_cast<unsigned long>(hr));
    return {};
  }
  ITunesApp app;
  app.link_ = std::make_shared<DispatchLink>();
  app.object_ = DispatchObject(ComPtr<IDispatch>::Share(created.get()), app.link_, Ids());
  app.app_ = std::make_shared<ComPtr<IiTunes>>(std::move(created));
  return app;
}

void ITunesApp::reset() {
  const std::shared_ptr<ComPtr<IiTunes>> app = std::move(app_);
  const std::shared_ptr<DispatchLink> link = std::move(link_);
  object_ = DispatchObject();
  OutgoingCall call;
  if (link) link->Cut();
  if (app) app->reset();
}

}  // namespace plk
