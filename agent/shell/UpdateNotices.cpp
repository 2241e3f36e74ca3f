#include "agent/shell/UpdateNotices.h"

#include "agent/shell/ProductWebsite.h"
#include "agent/shell/UpdateCheck.h"
#include "common/DiagnosticsLog.h"

namespace plk {

namespace {

void ShowUpdateBalloon(TrayIcon& tray, TrayIcon::Balloon kind, const wchar_t* text) {
  LogEvent(LogLevel::Info, "update", "update-balloon-shown", FormatText(L"balloon%ls: %ls", tray.present() ? L"" : L" (no tray icon)", text));
  tray.ShowBalloon(kind, text, kUpdateCaption);
}

}  // namespace

void UpdateNotices::OnChecked(WPARAM wParam, TrayIcon& tray, const Settings& settings) {
  const auto kind = static_cast<UpdateCheckKind>(LOWORD(wParam));
  const auto outcome = static_cast<UpdateOutcome>(HIWORD(wParam));
  if (kind == UpdateCheckKind::Manual) {
    switch (outcome) {
      case UpdateOutcome::Failed:
        ShowUpdateBalloon(tray, TrayIcon::Balloon::UpdateAnswer, kUpdateFailedText);
        break;
      case UpdateOutcome::UpdateAvailable:
        ShowUpdateBalloon(tray, TrayIcon::Balloon::UpdateAnswer, kUpdateAvailableText);
        balloonShown_ = true;
        break;
      case UpdateOutcome::NoUpdate:
        ShowUpdateBalloon(tray, TrayIcon::Balloon::UpdateAnswer, kNoUpdateText);
        break;
    }
    return;
  }
  // The automatic check speaks only of an update.
  if (outcome != UpdateOutcome::UpdateAvailable) {
    LogEvent(LogLevel::Info, "update", outcome == UpdateOutcome::NoUpdate ? "update-check-no-update" : "update-check-failed-quietly", outcome == UpdateOutcome::NoUpdate ? L"automatic check: no update, nothing shown"
                                                     : L"automatic check: failed, nothing shown");
    return;
  }
  if (settings.ShowInTray) {
    balloonShown_ = true;
    ShowUpdateBalloon(tray, TrayIcon::Balloon::UpdateFound, kUpdateAvailableText);
  } else {
    LogEvent(LogLevel::Info, "update", "update-box-shown", FormatText(L"message box: %ls", kUpdateAvailableText));
    updateBox_.Show(kUpdateAvailableText, kUpdateCaption, MB_OK | MB_ICONINFORMATION);
  }
}

void UpdateNotices::OnBalloonClick() const {
  if (balloonShown_)
    OpenProductWebsite();
  else
    LogEvent(LogLevel::Info, "website", "update-balloon-click-ignored", L"balloon click ignored: no update was offered");
}

}  // namespace plk
