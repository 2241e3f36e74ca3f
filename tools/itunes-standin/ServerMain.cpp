// iTunes.exe, the stand-in player. Without arguments (or with -Embedding, when COM starts it) it
// runs the player; /regserver and /unregserver register it; --ctl talks to the running one.
// A second start hands over to the running player and ends, as the player does.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "common/win/UniqueHandle.h"
#include "generated/iTunesStandin.h"
#include "tools/itunes-standin/AppFactory.h"
#include "tools/itunes-standin/AppObject.h"
#include "tools/itunes-standin/CallFilter.h"
#include "tools/itunes-standin/ControlClient.h"
#include "tools/itunes-standin/DemoLibrary.h"
#include "tools/itunes-standin/LibraryXml.h"
#include "tools/itunes-standin/MainWindow.h"
#include "tools/itunes-standin/Registration.h"
#include "tools/itunes-standin/StandinServer.h"
#include "tools/itunes-standin/TypeInfoCache.h"
#include "tools/itunes-standin/WinePath.h"

namespace standin {
namespace {

// The fixture to play: the environment variable PLK_ITUNES_LIBRARY, else the registry value
// HKCU\Software\Plektra\iTunes Stand-in "Library"; none means the demo library.
std::wstring LibrarySetting() {
  wchar_t buf[MAX_PATH * 2];
  DWORD n = GetEnvironmentVariableW(L"PLK_ITUNES_LIBRARY", buf, MAX_PATH * 2);
  if (n > 0 && n < MAX_PATH * 2) return WindowsPathOf(std::wstring(buf, n));
  DWORD size = sizeof buf;
  if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Plektra\\iTunes Stand-in", L"Library", RRF_RT_REG_SZ,
                   nullptr, buf, &size) == ERROR_SUCCESS)
    return WindowsPathOf(buf);
  return L"";
}

void LoadStartLibrary(StandinServer& server) {
  Library lib;
  std::string error;
  std::wstring path = LibrarySetting();
  if (!path.empty()) {
    if (LoadLibraryFile(path, lib, error)) {
      server.Load(std::move(lib));
      return;
    }
    // A broken fixture must show in the state, not as a different library.
    server.libraryProblem = pugi::as_wide(error);
    server.Load(Library{});
    return;
  }
  ParseLibraryXml(DemoLibraryXml(), lib, error);
  server.Load(std::move(lib));
}

const wchar_t kReadyEvent[] = L"PlektraStandin.iTunes.Ready";

int RunPlayer(HINSTANCE instance, bool embedded) {
  StandinServer& server = StandinServer::Get();
  server.instanceMutex.reset(CreateMutexW(nullptr, TRUE, L"PlektraStandin.iTunes.SingleInstance"));
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // Not ours: let go of it at once, so that a player started after the running one has quit
    // does not find it still there while this one waits.
    server.instanceMutex.reset();
    // The running player takes over. COM, which started this one, gives up on its client as soon
    // as this process ends, and looks again for the class object only about once a second: a
    // start by COM that raced a start by path stays until the other player has offered its class
    // object and COM has had time to find it.
    if (embedded) {
      plk::UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, kReadyEvent));
      if (ready) WaitForSingleObject(ready.get(), 15000);
      Sleep(2000);
    } else {
      // A start by path brings the player's window forward.
      if (HWND w = FindWindowW(L"iTunes", nullptr)) {
        if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
        SetForegroundWindow(w);
      }
    }
    return 0;
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  LoadStartLibrary(server);

  static CallFilter filter;
  IMessageFilter* previousFilter = nullptr;
  CoRegisterMessageFilter(&filter, &previousFilter);

  HWND window = CreateMainWindow(instance);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);

  AppObject* app = new AppObject();
  server.SetSinks(&app->Sinks());
  server.SetApp(app);
  AppFactory factory(app);
  if (FAILED(CoRegisterClassObject(CLSID_iTunesApp, &factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                   &server.classCookie)))
    server.classCookie = 0;
  plk::UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, kReadyEvent));
  if (ready) SetEvent(ready.get());

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }

  server.StopAccepting();
  app->Sinks().Clear();
  CoDisconnectObject(static_cast<IiTunes*>(app), 0);
  server.SetSinks(nullptr);
  server.SetApp(nullptr);
  app->Release();
  CoRegisterMessageFilter(previousFilter, nullptr);
  ReleaseTypeInfos();
  CoUninitialize();
  return 0;
}

}  // namespace
}  // namespace standin

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::wstring> args(argv + 1, argv + argc);
  LocalFree(argv);

  if (!args.empty() && args[0] == L"--ctl")
    return standin::RunControlClient(std::vector<std::wstring>(args.begin() + 1, args.end()));
  bool embedded = false;
  for (const auto& a : args) {
    std::wstring lower = a;
    for (auto& c : lower) c = static_cast<wchar_t>(towlower(c));
    if (lower == L"/regserver" || lower == L"-regserver") return standin::RegisterServer() ? 0 : 1;
    if (lower == L"/unregserver" || lower == L"-unregserver") return standin::UnregisterServer() ? 0 : 1;
    if (lower == L"-embedding" || lower == L"/embedding") embedded = true;
  }
  return standin::RunPlayer(instance, embedded);
}
