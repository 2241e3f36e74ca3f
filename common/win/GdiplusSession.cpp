#include "common/win/GdiplusSession.h"

#include "common/DiagnosticsLog.h"
#include "common/win/GdiplusInclude.h"

namespace plk {

GdiplusSession::GdiplusSession() {
  Gdiplus::GdiplusStartupInput input;
  const Gdiplus::Status status = Gdiplus::GdiplusStartup(&token_, &input, nullptr);
  if (status != Gdiplus::Ok) {
    token_ = 0;
    // GDI+'s own status, not a system code.
    LogEvent(LogLevel::Error, "start", "gdiplus-not-started", FormatText(L"GdiplusStartup, status %d", static_cast<int>(status)));
  }
}

GdiplusSession::~GdiplusSession() {
  if (token_) Gdiplus::GdiplusShutdown(token_);
}

}  // namespace plk
