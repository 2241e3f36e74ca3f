#pragma once
// Runs the stand-in for its tests: registration, the control channel (iTunes.exe --ctl), a COM
// connection like the agent's, an advised event sink, and pumping the test's STA meanwhile.
#include <windows.h>
#include <ocidl.h>
#include <wrl/client.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace standin_test {

using Microsoft::WRL::ComPtr;

std::wstring StandinExe();  // iTunes.exe beside the test program
std::wstring TempPath(const wchar_t* name);
std::wstring WriteTempFile(const wchar_t* name, const std::string& content);

// Runs a command line to its end (or the timeout); returns its exit code, and its output if asked.
DWORD RunProcess(const std::wstring& commandLine, DWORD timeoutMs, std::string* output = nullptr);

struct CtlResult {
  DWORD status = 0;
  std::string out;
};
CtlResult Ctl(std::initializer_list<std::wstring> args);

// Handles this thread's messages (COM's included) until the predicate holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
HWND PlayerWindow();

// The application object by CoCreateInstance of iTunesApp as a local server, asking for IiTunes
// as the agent does (COM starts the player when it is not running).
HRESULT Connect(ComPtr<IDispatch>& app);

// An event sink that records the DISPIDs it receives, in order, and the volume of event 10.
class EventSink : public IDispatch {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }  // owned by the test
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                   EXCEPINFO*, UINT*) override;

  bool Advise(IDispatch* app);
  void Unadvise();
  bool WaitFor(size_t count, DWORD timeoutMs = 5000);

  std::vector<DISPID> events;
  std::vector<long> volumes;
  std::vector<std::wstring> trackNames;  // the name of the track argument of 2, 3 and 4
  std::vector<long> changedTracks, deletedTracks;  // the track ids of event 1's rows
  std::function<void(DISPID)> onEvent;    // run inside each event, after it is recorded

 private:
  ULONG refs_ = 1;
  ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

}  // namespace standin_test
