#pragma once
// The operations on config.xml, shared by the agent and the settings tool: loading the hotkeys
// and settings, reading the installed version, and saving.
#include <functional>
#include <string>

#include "common/ConfigError.h"
#include "common/HotkeyTable.h"
#include "common/Settings.h"

namespace plk {

constexpr int kRawVersionCapacity = 11;     // rawversion: at most 10 characters
constexpr int kPrettyVersionCapacity = 15;  // prettyversion: at most 14 characters

// Runs during a save right after StartWithWindows has been set; the settings tool brings its
// Run-key entry in line there.
using StartWithWindowsSaved = std::function<void(bool startWithWindows)>;

// The file at path. Each returns the outcome of opening it; on a failure nothing is filled in and
// nothing is written.

// Fills whichever of the two is given; a value that is absent takes its default. The three
// settings that are not stored are reset to their defaults.
ConfigStatus LoadConfig(const std::wstring& path, HotkeyTable* hotkeys, Settings* settings);

// Copies the root's rawversion and prettyversion, cut to their buffers (empty when absent); a
// null buffer skips that copy.
ConfigStatus ReadVersionInfo(const std::wstring& path, wchar_t raw[kRawVersionCapacity],
                             wchar_t pretty[kPrettyVersionCapacity]);

// What a save came to: the file could not be read again (status), or it could not be replaced
// (written false, with the system's reason), or it holds the new values.
struct SaveResult {
  ConfigStatus status;
  bool written = false;
  unsigned long writeError = 0;  // GetLastError on Windows, errno elsewhere; 0 when written

  bool ok() const { return status.ok() && written; }
};

// Sets every hotkey and every stored setting in the file's tree, adding what is missing, and
// replaces the file with the tree. Whatever else the root holds survives; what stands outside
// it does not. A failed write leaves the old file as it was and says so.
SaveResult SaveConfig(const std::wstring& path, const HotkeyTable& hotkeys, const Settings& settings,
                      const StartWithWindowsSaved& afterStartWithWindows = {});

// Whether the file holds a value for the setting named `key` (false for a file that cannot be
// read): a setting added later is told apart from one its owner chose.
bool StoresSetting(const std::wstring& path, const char* key);

// Sets the one stored setting named `key` from `settings`, adding it when missing, and leaves the
// rest of the file as it is. An unknown key writes nothing (written false).
SaveResult SaveSetting(const std::wstring& path, const Settings& settings, const char* key);

#ifdef _WIN32
// The user's config.xml: %APPDATA%\Plektra\config.xml, creating the Plektra folder when it is
// missing; empty when the application-data folder cannot be found.
std::wstring UserConfigPath();

// The same operations on the user's config.xml. Loading and reading the version lay a missing
// file down first, as an installation does (see InstalledConfig.h). A file that is still missing,
// or unreadable or malformed, shows the "XML Parsing error" box and ends the process with exit
// code 255; so does one larger than kMaxConfigBytes, its size in the box's text. A file another
// program holds open is waited for (about 10 s, logged); still held, a box "config.xml is in use
// by another program." offers Retry (read again) and Cancel (exit code 255, nothing written).
// A save finding the file gone lays it down again first. A save whose file could not
// be read again because another program holds it, or could not be replaced, returns with written
// false and the system's reason; the caller tells the user.
void LoadConfig(HotkeyTable* hotkeys, Settings* settings);
// The same, except that a file held open by another program (still so after the read's wait) is
// logged and returns false with nothing filled in: a running program keeps what it has and tries
// again later.
bool LoadConfigUnlessBusy(HotkeyTable* hotkeys, Settings* settings);
// Reading the version of a file held open by another program leaves both buffers empty and
// returns false.
bool ReadVersionInfo(wchar_t raw[kRawVersionCapacity], wchar_t pretty[kPrettyVersionCapacity]);
SaveResult SaveConfig(const HotkeyTable& hotkeys, const Settings& settings,
                      const StartWithWindowsSaved& afterStartWithWindows = {});

// Runs once, just before the "XML Parsing error" box of a file that is about to end the process:
// what must not be left behind while the box waits and after it (the agent puts back iTunes'
// title and subscription, the cover file and the tray icon; the settings tool gives the agent its
// hotkeys back).
void SetConfigExitCleanup(std::function<void()> cleanup);
#endif

}  // namespace plk
