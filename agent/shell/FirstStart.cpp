// The first start after an installation: config.xml was not there before (the agent lays it
// down), or the installer has just laid it down and left its mark beside it.
#include <windows.h>

#include <string>
#include <vector>

#include "agent/shell/Agent.h"
#include "agent/shell/WelcomeText.h"
#include "common/ConfigFile.h"
#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"

namespace plk {

namespace {

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The installer's mark: "first-start" beside config.xml.
std::wstring FirstStartMarkPath(const std::wstring& configPath) {
  const size_t folderEnd = configPath.find_last_of(L'\\');
  return folderEnd == std::wstring::npos ? std::wstring() : configPath.substr(0, folderEnd + 1) + L"first-start";
}

}  // namespace

bool TakeFirstStart() {
  const std::wstring config = UserConfigPath();
  if (config.empty()) return false;
  const std::wstring mark = FirstStartMarkPath(config);
  const bool marked = !mark.empty() && FileExists(mark);
  // Taken at once: a start that ends early does not make every later start a first one.
  if (marked && !DeleteFileW(mark.c_str()))
    SystemError::Last().Log(LogLevel::Warning, "start", "first-start-mark-kept", mark);
  return marked || !FileExists(config);
}

void ShowWelcome(const HotkeyTable& hotkeys) {
  Agent& agent = TheAgent();
  const bool inTray = agent.tray.present();
  // A combination taken over from Windows works: only those still refused are named as taken.
  std::vector<RefusedHotkey> refused;
  for (const RefusedHotkey& entry : agent.refusedHotkeys)
    if (!entry.takenOver) refused.push_back(entry);
  const std::wstring text = WelcomeText(inTray, hotkeys, refused);
  Log("start", std::wstring(inTray ? L"welcome by balloon: " : L"welcome on the display: ") + text);
  if (inTray)
    agent.tray.ShowBalloon(TrayIcon::Balloon::Welcome, text.c_str(), kWelcomeTitle);
  else if (agent.osd)
    agent.osd->Show(text, false);
}

}  // namespace plk
