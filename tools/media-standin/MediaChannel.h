#pragma once
// The channel to a running media app (MediaApp.exe), for its `--ctl` client and for the media
// session class that stands in for Windows' in the tests. A request is a WM_COPYDATA to the app's
// window (class kMediaAppClass, titled with the app's name) with dwData kMediaRequest, the
// arguments as NUL-terminated UTF-16 strings one after another, and wParam the requester's
// window; the app answers, before that SendMessage returns, with a WM_COPYDATA to that window
// whose dwData is the status and whose data is the UTF-16 text.
#include <windows.h>

#include <string>
#include <vector>

namespace mediastandin {

inline constexpr wchar_t kMediaAppClass[] = L"PlektraMediaApp";
constexpr ULONG_PTR kMediaRequest = 0x504C4B4D;  // "PLKM"

enum MediaStatus : DWORD {
  kMediaOk = 0,
  kMediaBadRequest = 1,  // unknown command, bad argument, not allowed by the app
  kMediaNotRunning = 2,
  kMediaNoAnswer = 3,    // no answer in the time given
};

// Sends one request and waits at most `timeoutMs` for the answer. Any thread with no window of
// its own to spare: the reply window is made and destroyed here.
MediaStatus AskMediaApp(HWND app, const std::vector<std::wstring>& args, DWORD timeoutMs, std::wstring& reply);

// The running media apps' windows, in the order the system lists them.
std::vector<HWND> MediaAppWindows();

// The value of `key` in a `key=value` state text; empty when absent.
std::wstring StateValue(const std::wstring& state, const std::wstring& key);

}  // namespace mediastandin
