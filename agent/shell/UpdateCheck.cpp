#include "agent/shell/UpdateCheck.h"

#include <wininet.h>

#include <memory>
#include <type_traits>

#include "agent/shell/Agent.h"
#include "agent/shell/BuildNumber.h"
#include "agent/shell/ProductWebsite.h"
#include "common/ConfigFile.h"
#include "common/DiagnosticsLog.h"
#include "common/ProductAddresses.h"

namespace plk {

namespace {

constexpr wchar_t kAgentName[] = L"Plektra/0.39";

struct InternetCloser {
  void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
using UniqueInternet = std::unique_ptr<std::remove_pointer_t<HINTERNET>, InternetCloser>;

void LimitTimeouts(HINTERNET session) {
  DWORD timeout = kUpdateStepTimeoutMs;
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                       INTERNET_OPTION_RECEIVE_TIMEOUT}) {
    if (!InternetSetOptionW(session, option, &timeout, sizeof(timeout)))
      LogF("update", L"time-out option %lu not taken (error %lu)", option, GetLastError());
  }
}

// What a check needs and what it found. Shared by the worker and the request it waits for, so
// that a request the worker gave up on still has its own copy to finish with.
struct UpdateRequest {
  HWND mainWindow = nullptr;
  UpdateCheckKind kind = UpdateCheckKind::Manual;
  std::wstring url;
  int32_t installedBuild = 0;
  HRESULT result = E_FAIL;
  bool available = false;
};
using SharedRequest = std::shared_ptr<UpdateRequest>;

DWORD WINAPI RunRequest(void* parameter) {
  const std::unique_ptr<SharedRequest> request(static_cast<SharedRequest*>(parameter));
  UpdateRequest& r = **request;
  r.result = CheckForUpdate(r.url, r.installedBuild, r.available);
  return 0;
}

// The worker: runs the request on a thread of its own and waits for it at most
// kUpdateCheckDeadlineMs, whatever the internet library does with its time-outs, then hands the
// outcome to the main window.
DWORD WINAPI RunUpdateCheck(void* parameter) {
  const std::unique_ptr<SharedRequest> owned(static_cast<SharedRequest*>(parameter));
  const SharedRequest request = *owned;
  UpdateOutcome outcome = UpdateOutcome::Failed;
  auto forRequest = std::make_unique<SharedRequest>(request);
  HANDLE thread = CreateThread(nullptr, 0, RunRequest, forRequest.get(), 0, nullptr);
  if (!thread) {
    LogF("update", L"no request thread (error %lu)", GetLastError());
  } else {
    forRequest.release();  // the request thread frees it
    if (WaitForSingleObject(thread, kUpdateCheckDeadlineMs) == WAIT_OBJECT_0) {
      outcome = FAILED(request->result) ? UpdateOutcome::Failed
                : request->available    ? UpdateOutcome::UpdateAvailable
                                        : UpdateOutcome::NoUpdate;
    } else {
      LogF("update", L"no answer from %ls within %lu ms", request->url.c_str(), kUpdateCheckDeadlineMs);
    }
    CloseHandle(thread);
  }
  const WPARAM message = MAKEWPARAM(static_cast<WORD>(request->kind), static_cast<WORD>(outcome));
  if (!PostMessageW(request->mainWindow, WM_UPDATECHECKED, message, 0))
    LogF("update", L"result not handed to the main window (error %lu)", GetLastError());
  return 0;
}

void ShowUpdateBalloon(const wchar_t* text) {
  Agent& agent = TheAgent();
  LogF("update", L"balloon%ls: %ls", agent.tray.present() ? L"" : L" (no tray icon)", text);
  agent.tray.ShowBalloon(text);
}

}  // namespace

HRESULT CheckForUpdate(const std::wstring& url, int32_t installedBuild, bool& updateAvailable) {
  // The system's internet settings: behind a proxy (usual at work and school) it is used, and a
  // machine without one connects directly.
  UniqueInternet session(InternetOpenW(kAgentName, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session) {
    LogF("update", L"InternetOpenW failed (error %lu)", GetLastError());
    return E_FAIL;
  }
  LimitTimeouts(session.get());
  UniqueInternet answer(InternetOpenUrlW(session.get(), url.c_str(), nullptr, 0,
                                         INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                                             INTERNET_FLAG_PRAGMA_NOCACHE,
                                         0));
  if (!answer) {
    LogF("update", L"cannot reach %ls (error %lu)", url.c_str(), GetLastError());
    return E_FAIL;
  }
  char bytes[kAnswerReadBytes + 1] = {};
  DWORD read = 0;
  if (!InternetReadFile(answer.get(), bytes, kAnswerReadBytes, &read)) {
    LogF("update", L"reading the answer of %ls failed (error %lu)", url.c_str(), GetLastError());
    return E_FAIL;
  }
  const int32_t published = BuildNumberOfAnswer(bytes, read);
  updateAvailable = IsUpdateAvailable(installedBuild, published);
  LogF("update", L"published build %ld, installed build %ld", static_cast<long>(published),
       static_cast<long>(installedBuild));
  return S_OK;
}

void StartUpdateCheck(HWND mainWindow, UpdateCheckKind kind) {
  wchar_t raw[kRawVersionCapacity] = L"";
  ReadVersionInfo(raw, nullptr);
  auto request = std::make_shared<UpdateRequest>();
  request->mainWindow = mainWindow;
  request->kind = kind;
  request->url = UpdateUrl(ReadProductAddresses().updateHost);
  request->installedBuild = BuildNumberOfText(raw);
  LogF("update", L"%ls check of %ls", kind == UpdateCheckKind::Manual ? L"manual" : L"automatic",
       request->url.c_str());
  auto forWorker = std::make_unique<SharedRequest>(request);
  HANDLE worker = CreateThread(nullptr, 0, RunUpdateCheck, forWorker.get(), 0, nullptr);
  if (!worker) {
    LogF("update", L"no worker thread (error %lu)", GetLastError());
    PostMessageW(mainWindow, WM_UPDATECHECKED,
                 MAKEWPARAM(static_cast<WORD>(kind), static_cast<WORD>(UpdateOutcome::Failed)), 0);
    return;
  }
  forWorker.release();  // the worker frees it
  CloseHandle(worker);
}

void StartAutomaticUpdateCheck(HWND mainWindow) {
  if (TheAgent().settings.AULevel > 0) StartUpdateCheck(mainWindow, UpdateCheckKind::Automatic);
}

void OnUpdateChecked(WPARAM wParam) {
  Agent& agent = TheAgent();
  const auto kind = static_cast<UpdateCheckKind>(LOWORD(wParam));
  const auto outcome = static_cast<UpdateOutcome>(HIWORD(wParam));
  if (kind == UpdateCheckKind::Manual) {
    switch (outcome) {
      case UpdateOutcome::Failed:
        ShowUpdateBalloon(kUpdateFailedText);
        break;
      case UpdateOutcome::UpdateAvailable:
        ShowUpdateBalloon(kUpdateAvailableText);
        agent.updateBalloonShown = true;
        break;
      case UpdateOutcome::NoUpdate:
        ShowUpdateBalloon(kNoUpdateText);
        break;
    }
    return;
  }
  // The automatic check speaks only of an update.
  if (outcome != UpdateOutcome::UpdateAvailable) return;
  if (agent.settings.ShowInTray) {
    agent.updateBalloonShown = true;
    ShowUpdateBalloon(kUpdateAvailableText);
  } else {
    LogF("update", L"message box: %ls", kUpdateAvailableText);
    MessageBoxW(nullptr, kUpdateAvailableText, kUpdateCaption, MB_OK | MB_ICONINFORMATION);
  }
}

void OnUpdateBalloonClick() {
  if (TheAgent().updateBalloonShown) OpenProductWebsite();
}

}  // namespace plk
