#include "agent/shell/UpdateCheck.h"

#include <atomic>
#include <memory>

#include "PlektraVersion.h"
#include "agent/shell/BuildNumber.h"
#include "common/ConfigFile.h"
#include "common/DiagnosticsLog.h"
#include "common/ProductAddresses.h"
#include "common/win/InternetHandle.h"
#include "common/win/PostOrLog.h"
#include "common/win/SystemError.h"
#include "common/win/UniqueHandle.h"

namespace plk {

namespace {

constexpr wchar_t kAgentName[] = L"Plektra/" PLK_VERSION_WTEXT;

// A moved endpoint is followed this many times; a server that redirects in a circle is not.
constexpr int kMaxRedirects = 3;

// How long the worker waits for the request to end once its session is closed.
constexpr DWORD kSessionCloseWaitMs = 1000;

void LimitTimeouts(HINTERNET session) {
  DWORD timeout = kUpdateStepTimeoutMs;
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                       INTERNET_OPTION_RECEIVE_TIMEOUT}) {
    if (!InternetSetOptionW(session, option, &timeout, sizeof(timeout)))
      SystemError::Last().Log(LogLevel::Warning, "update", "timeout-not-set", FormatText(L"option %lu", option));
  }
}

// What a check needs and what it found. Shared by the worker and the request it waits for, so
// that a request the worker gave up on still has its own copy to finish with.
struct UpdateRequest {
  HWND mainWindow = nullptr;
  UpdateCheckKind kind = UpdateCheckKind::Manual;
  std::wstring url;
  int32_t installedBuild = 0;
  HINTERNET session = nullptr;  // the worker's; closed by it at the deadline
  std::atomic<bool> abandoned{false};
  HRESULT result = E_FAIL;
  bool available = false;
};
using SharedRequest = std::shared_ptr<UpdateRequest>;

DWORD WINAPI RunRequest(void* parameter) {
  const std::unique_ptr<SharedRequest> request(static_cast<SharedRequest*>(parameter));
  UpdateRequest& r = **request;
  r.result = CheckForUpdate(r.session, r.url, r.installedBuild, r.available, &r.abandoned);
  return 0;
}

// The worker: opens the internet session, runs the request on a thread of its own and waits for
// it at most kUpdateCheckDeadlineMs, whatever the internet library does with its time-outs. At
// the deadline it closes the session, which ends the request in flight, and waits for the request
// thread to end before it hands the outcome to the main window: nothing reaches the server after
// the check has reported.
DWORD WINAPI RunUpdateCheck(void* parameter) {
  const std::unique_ptr<SharedRequest> owned(static_cast<SharedRequest*>(parameter));
  const SharedRequest request = *owned;
  UpdateOutcome outcome = UpdateOutcome::Failed;
  // The system's internet settings: behind a proxy (usual at work and school) it is used, and a
  // machine without one connects directly.
  UniqueInternet session(InternetOpenW(kAgentName, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  UniqueHandle thread;
  if (!session) {
    SystemError::Last().Log(LogLevel::Error, "update", "internet-not-opened", L"InternetOpenW");
  } else {
    LimitTimeouts(session.get());
    request->session = session.get();
    auto forRequest = std::make_unique<SharedRequest>(request);
    thread.reset(CreateThread(nullptr, 0, RunRequest, forRequest.get(), 0, nullptr));
    if (!thread)
      SystemError::Last().Log(LogLevel::Error, "update", "thread-not-started", L"the request's");
    else
      forRequest.release();  // the request thread frees it
  }
  if (thread) {
    if (WaitForSingleObject(thread.get(), kUpdateCheckDeadlineMs) == WAIT_OBJECT_0) {
      outcome = FAILED(request->result) ? UpdateOutcome::Failed
                : request->available    ? UpdateOutcome::UpdateAvailable
                                        : UpdateOutcome::NoUpdate;
    } else {
      LogEvent(LogLevel::Warning, "update", "update-check-timed-out", FormatText(L"no answer from %ls within %lu ms", request->url.c_str(), kUpdateCheckDeadlineMs));
      request->abandoned = true;
      session.reset();
      // Windows ends the request at once; Wine lets a receive in progress run on, but the
      // request sends nothing more once abandoned.
      if (WaitForSingleObject(thread.get(), kSessionCloseWaitMs) != WAIT_OBJECT_0)
        LogEvent(LogLevel::Warning, "update", "update-request-left-running", L"the request did not end when its session was closed");
    }
  }
  const WPARAM message = MAKEWPARAM(static_cast<WORD>(request->kind), static_cast<WORD>(outcome));
  PostOrLog(request->mainWindow, WM_UPDATECHECKED, message, 0, "update", "result-not-posted");
  return 0;
}

}  // namespace

// The address a redirect answer points to, resolved against the address asked; empty when the
// answer is no redirect or points to something other than an http or https address.
std::wstring RedirectTarget(HINTERNET answer, const std::wstring& asked) {
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!HttpQueryInfoW(answer, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) return {};
  if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) return {};
  wchar_t location[INTERNET_MAX_URL_LENGTH] = L"";
  size = sizeof location - sizeof(wchar_t);
  if (!HttpQueryInfoW(answer, HTTP_QUERY_LOCATION, location, &size, nullptr)) return {};
  wchar_t target[INTERNET_MAX_URL_LENGTH] = L"";
  DWORD length = INTERNET_MAX_URL_LENGTH;
  if (!InternetCombineUrlW(asked.c_str(), location, target, &length, ICU_NO_ENCODE)) return {};
  const bool web = _wcsnicmp(target, L"http://", 7) == 0 || _wcsnicmp(target, L"https://", 8) == 0;
  return web ? std::wstring(target) : std::wstring();
}

HRESULT CheckForUpdate(HINTERNET session, const std::wstring& url, int32_t installedBuild, bool& updateAvailable,
                       const std::atomic<bool>* abandoned) {
  // Redirects are followed here, a bounded number of times, rather than by the library, which
  // would follow a server that redirects to itself for as long as it runs.
  std::wstring address = url;
  UniqueInternet answer;
  for (int redirects = 0;; ++redirects) {
    if (abandoned && *abandoned) return E_FAIL;
    answer.reset(InternetOpenUrlW(session, address.c_str(), nullptr, 0,
                                  INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                                      INTERNET_FLAG_NO_AUTO_REDIRECT,
                                  0));
    if (!answer) {
      SystemError::Last().Log(LogLevel::Warning, "update", "server-unreachable", address);
      return E_FAIL;
    }
    const std::wstring target = RedirectTarget(answer.get(), address);
    if (target.empty()) break;
    if (redirects == kMaxRedirects) {
      LogEvent(LogLevel::Warning, "update", "update-too-many-redirects", FormatText(L"more than %d redirects from %ls", kMaxRedirects, url.c_str()));
      return E_FAIL;
    }
    LogEvent(LogLevel::Info, "update", "update-redirected", FormatText(L"%ls redirects to %ls", address.c_str(), target.c_str()));
    address = target;
  }
  char bytes[kAnswerReadBytes + 1] = {};
  DWORD read = 0;
  if (!InternetReadFile(answer.get(), bytes, kAnswerReadBytes, &read)) {
    SystemError::Last().Log(LogLevel::Warning, "update", "answer-not-read", address);
    return E_FAIL;
  }
  const int32_t published = BuildNumberOfAnswer(bytes, read);
  updateAvailable = IsUpdateAvailable(installedBuild, published);
  LogEvent(LogLevel::Info, "update", "update-builds-compared", FormatText(L"published build %ld, installed build %ld", static_cast<long>(published),
       static_cast<long>(installedBuild)));
  return S_OK;
}

void StartUpdateCheck(HWND mainWindow, UpdateCheckKind kind) {
  wchar_t raw[kRawVersionCapacity] = L"";
  if (!ReadVersionInfo(raw, nullptr)) {
    // Without the installed build nothing can be compared: the check fails, to be tried again.
    PostOrLog(mainWindow, WM_UPDATECHECKED, MAKEWPARAM(static_cast<WORD>(kind), static_cast<WORD>(UpdateOutcome::Failed)), 0,
              "update", "result-not-posted");
    return;
  }
  auto request = std::make_shared<UpdateRequest>();
  request->mainWindow = mainWindow;
  request->kind = kind;
  request->url = UpdateUrl(ReadProductAddresses().updateHost);
  request->installedBuild = BuildNumberOfText(raw);
  LogEvent(LogLevel::Info, "update", "update-check-started", FormatText(L"%ls check of %ls", kind == UpdateCheckKind::Manual ? L"manual" : L"automatic",
       request->url.c_str()));
  auto forWorker = std::make_unique<SharedRequest>(request);
  const UniqueHandle worker(CreateThread(nullptr, 0, RunUpdateCheck, forWorker.get(), 0, nullptr));
  if (!worker) {
    SystemError::Last().Log(LogLevel::Error, "update", "thread-not-started", L"the worker's");
    PostOrLog(mainWindow, WM_UPDATECHECKED, MAKEWPARAM(static_cast<WORD>(kind), static_cast<WORD>(UpdateOutcome::Failed)), 0,
              "update", "result-not-posted");
    return;
  }
  forWorker.release();  // the worker frees it
}

void StartAutomaticUpdateCheck(HWND mainWindow, const Settings& settings) {
  if (settings.AULevel > 0)
    StartUpdateCheck(mainWindow, UpdateCheckKind::Automatic);
  else
    LogEvent(LogLevel::Info, "update", "update-check-off", L"automatic check off");
}

}  // namespace plk
