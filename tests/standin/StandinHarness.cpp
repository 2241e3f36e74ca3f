/*
 * Gives tests what they need to drive a separate player process from outside. Ctl runs the
 * executable beside the test program through RunProcess and collects its output, while Connect
 * reaches the same program over COM. An EventSink goes through Advise, then records what Invoke
 * receives while PumpUntil dispatches messages, and Unadvise ends the connection. The sink must
 * outlive that connection, because its Release only counts down and deletes nothing.
 */
#include "tests/standin/StandinHarness.h"

#include <ocidl.h>

#include "generated/iTunesStandin.h"
#include "tests/standin/DispatchClient.h"

namespace standin_test {

// Keeps the directory with its trailing backslash: for C:\t\tests.exe the last backslash is at
// index 4, so the first 5 characters stay.
std::wstring StandinExe() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path, n);
  return p.substr(0, p.find_last_of(L'\\') + 1) + L"iTunes.exe";
}

std::wstring TempPath(const wchar_t* name) {
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  return std::wstring(dir) + name;
}

std::wstring WriteTempFile(const wchar_t* name, const std::string& content) {
  std::wstring path = TempPath(name);
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(f, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(f);
  return path;
}

DWORD RunProcess(const std::wstring& commandLine, DWORD timeoutMs, std::string* output) {
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  CreatePipe(&readEnd, &writeEnd, &sa, 0);
  // Both pipe ends were created inheritable; the child should get only the write end.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = writeEnd;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi = {};
  // CreateProcessW may write into its command line buffer, so it gets a private copy.
  std::wstring cmd = commandLine;
  BOOL started = CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  // The parent's write end must be closed before reading, or ReadFile would never see the end of
  // the pipe after the child exits.
  CloseHandle(writeEnd);
  DWORD code = static_cast<DWORD>(-1);
  if (started) {
    char buf[4096];
    DWORD n = 0;
    // Reads even when no output is wanted, since a child writing to a full pipe would block.
    while (ReadFile(readEnd, buf, sizeof buf, &n, nullptr) && n > 0)
      if (output) output->append(buf, n);
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  CloseHandle(readEnd);
  return code;
}

// Quotes each argument so that spaces survive: {a b, c} becomes "a b" "c" after --ctl. A status of
// 0xFFFFFFFF can mean that the process did not start or did not finish in time.
CtlResult Ctl(std::initializer_list<std::wstring> args) {
  std::wstring cmd = L"\"" + StandinExe() + L"\" --ctl";
  for (const auto& a : args) cmd += L" \"" + a + L"\"";
  CtlResult r;
  r.status = RunProcess(cmd, 30000, &r.out);
  return r;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 0x20, or
    // 32 ms. The predicate is tested first, so it runs at least once even with a timeout of 0.
    if (GetTickCount() - start > timeoutMs) return false;
    // Sleeps until a message arrives, but at most 10 ms, so that a predicate depending on
    // something other than messages is still polled.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

HWND PlayerWindow() { return FindWindowW(L"iTunes", nullptr); }

HRESULT Connect(ComPtr<IDispatch>& app) {
  app.Reset();
  // IiTunes is a dual interface: its pointer is the object's IDispatch.
  return CoCreateInstance(CLSID_iTunesApp, nullptr, CLSCTX_LOCAL_SERVER, IID_IiTunes,
                          reinterpret_cast<void**>(app.GetAddressOf()));
}

HRESULT EventSink::QueryInterface(REFIID riid, void** out) {
  *out = nullptr;
  // The events interface is a dispinterface, called through IDispatch::Invoke, so one pointer
  // serves all three IIDs.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, DIID__IiTunesEvents)) {
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

namespace {

// The track ids (third column) of the rows of one of event 1's id arrays.
void TrackIds(const VARIANT& ids, std::vector<long>& out) {
  if (ids.vt != (VT_ARRAY | VT_VARIANT) || !ids.parray || SafeArrayGetDim(ids.parray) != 2) return;
  LONG low = 0, high = -1;
  SafeArrayGetLBound(ids.parray, 1, &low);
  SafeArrayGetUBound(ids.parray, 1, &high);
  for (LONG row = low; row <= high; ++row) {
    LONG at[2] = {row, 2};
    VARIANT id;
    VariantInit(&id);
    if (SUCCEEDED(SafeArrayGetElement(ids.parray, at, &id)) && id.vt == VT_I4) out.push_back(id.lVal);
    VariantClear(&id);
  }
}

}  // namespace

HRESULT EventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  // Recorded before the arguments are examined, so an event with unexpected arguments still counts
  // for WaitFor.
  events.push_back(id);
  if (id == 1 && params && params->cArgs == 2) {  // arguments arrive last first
    TrackIds(params->rgvarg[1], deletedTracks);
    TrackIds(params->rgvarg[0], changedTracks);
  }
  if (id == 10 && params && params->cArgs == 1 && params->rgvarg[0].vt == VT_I4) volumes.push_back(params->rgvarg[0].lVal);
  if ((id == 2 || id == 3 || id == 4) && params && params->cArgs == 1 && params->rgvarg[0].vt == VT_DISPATCH) {
    CallResult name = Get(params->rgvarg[0].pdispVal, L"Name");
    trackNames.push_back(name.Text());
  }
  // Runs last, so the callback already sees this event's ids, volume or track name in the vectors.
  if (onEvent) onEvent(id);
  return S_OK;
}

bool EventSink::Advise(IDispatch* app) {
  ComPtr<IConnectionPointContainer> cpc;
  if (FAILED(app->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(cpc.GetAddressOf()))))
    return false;
  if (FAILED(cpc->FindConnectionPoint(DIID__IiTunesEvents, point_.GetAddressOf()))) return false;
  return SUCCEEDED(point_->Advise(static_cast<IDispatch*>(this), &cookie_));
}

void EventSink::Unadvise() {
  if (point_) point_->Unadvise(cookie_);
  point_.Reset();
  cookie_ = 0;
}

// Counts all events recorded so far, not new ones: with 3 already in the vector, waiting for one
// more takes a count of 4.
bool EventSink::WaitFor(size_t count, DWORD timeoutMs) {
  return PumpUntil([&] { return events.size() >= count; }, timeoutMs);
}

}  // namespace standin_test
