#pragma once
// The update check: asks the update endpoint for the newest build and tells the user in a tray
// balloon or a message box. The request runs on a worker thread with bounded time-outs, so the
// agent's hotkeys and windows keep answering however slow the network is; the result comes back
// to the main window as WM_UPDATECHECKED and is shown there.
#include <windows.h>

#include <wininet.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "common/Settings.h"

namespace plk {

// Posted by the worker to the main window: wParam the kind of check (UpdateCheckKind) in its
// low word and the outcome (UpdateOutcome) in its high word, lParam 0.
constexpr UINT WM_UPDATECHECKED = WM_APP + 16;

enum class UpdateCheckKind : WORD { Automatic = 0, Manual = 1 };
enum class UpdateOutcome : WORD { Failed = 0, NoUpdate = 1, UpdateAvailable = 2 };

// How long each step of the request (connecting, sending, waiting for the answer) may take, and
// how long a check may take in all before it counts as failed.
constexpr DWORD kUpdateStepTimeoutMs = 10000;
constexpr DWORD kUpdateCheckDeadlineMs = 15000;

// The notices.
constexpr wchar_t kUpdateAvailableText[] =
    L"There is an update available for Plektra. Please visit the Plektra website for details and downloads.";
constexpr wchar_t kNoUpdateText[] = L"There is no update available at this time.";
constexpr wchar_t kUpdateFailedText[] =
    L"There was a problem checking for updates. Please try again later, or check the website.";
constexpr wchar_t kUpdateCaption[] = L"Plektra Update";

// One plain GET of `url` on the internet session (opened with the agent name "Plektra/<version>"),
// from the server and not from any cache, following at most a few redirects; compares the
// answer's build number with `installedBuild`. S_OK with `updateAvailable` set, or E_FAIL (no
// network, no answer, a failed read, a redirect too many, or `abandoned` set before the next
// request) leaving it alone. Blocks for at most a few kUpdateStepTimeoutMs, and ends at once
// when the session is closed: run it off the main thread.
HRESULT CheckForUpdate(HINTERNET session, const std::wstring& url, int32_t installedBuild, bool& updateAvailable,
                       const std::atomic<bool>* abandoned = nullptr);

// Reads the installed build and the update host from config.xml and starts a check whose result
// reaches `mainWindow`.
void StartUpdateCheck(HWND mainWindow, UpdateCheckKind kind);

// The main window's timer of the automatic update check, armed at start-up.
constexpr UINT_PTR IDT_UPDATECHECK = 3;
constexpr UINT kAutomaticUpdateCheckDelayMs = 5000;

// IDT_UPDATECHECK, once 5 s after start-up: a check when the setting AULevel asks for one.
void StartAutomaticUpdateCheck(HWND mainWindow, const Settings& settings);

}  // namespace plk
