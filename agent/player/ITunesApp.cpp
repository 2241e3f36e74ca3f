#include "agent/player/ITunesApp.h"

#include "agent/player/OutgoingCall.h"
#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"

namespace plk {

ITunesApp ITunesApp::Create(HRESULT* result) {
  // IDispatch, not IiTunes: every call is bound by name, so an install whose type library is
  // registered badly (COM can't marshal IiTunes then) still connects.
  ComPtr<IDispatch> created;
  HRESULT hr;
  {
    OutgoingCall call;
    hr = CoCreateInstance(kCLSID_iTunesApp, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, created.put_void());
  }
  if (result) *result = hr;
  if (FAILED(hr) || !created) {
    SystemError::HResult(hr).Log(LogLevel::Warning, "connect", "player-not-created", L"iTunes' application object");
    return {};
  }
  ITunesApp app;
  app.link_ = std::make_shared<DispatchLink>();
  app.object_ = DispatchObject(ComPtr<IDispatch>::Share(created.get()), app.link_, Ids());
  app.app_ = std::make_shared<ComPtr<IDispatch>>(std::move(created));
  return app;
}

void ITunesApp::reset() {
  const std::shared_ptr<ComPtr<IDispatch>> app = std::move(app_);
  const std::shared_ptr<DispatchLink> link = std::move(link_);
  object_ = DispatchObject();
  OutgoingCall call;
  if (link) link->Cut();
  if (app) app->reset();
}

}  // namespace plk
