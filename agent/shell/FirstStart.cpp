// The first start after an installation: config.xml was not there before (the agent lays it
// down), or the installer has just laid it down and left its mark beside it. Then, once, the
// question whether Windows' own shortcuts among the hotkeys are taken over.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "agent/shell/Agent.h"
#include "agent/shell/FirstStartQuestion.h"
#include "agent/shell/WelcomeText.h"
#include "agent/shell/res/Resource.h"
#include "common/ConfigFile.h"
#include "common/DiagnosticsLog.h"
#include "common/FileBytes.h"
#include "common/win/RemoveFile.h"
#include "common/win/SystemError.h"

namespace plk {

namespace {

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The installer's mark: "first-start" beside config.xml. A silent installation writes "silent"
// into it: nobody may be there to answer.
std::wstring FirstStartMarkPath(const std::wstring& configPath) {
  const size_t folderEnd = configPath.find_last_of(L'\\');
  return folderEnd == std::wstring::npos ? std::wstring() : configPath.substr(0, folderEnd + 1) + L"first-start";
}

std::wstring ObjectName(HANDLE object) {
  wchar_t name[256] = L"";
  DWORD needed = 0;
  if (!GetUserObjectInformationW(object, UOI_NAME, name, sizeof name - sizeof name[0], &needed)) return std::wstring();
  return name;
}

// Whether a user can see and answer a dialog of this process now: its window station is the
// interactive one and its desktop is the one taking input (not the lock screen, not a service's).
bool DesktopToAskOn() {
  HWINSTA station = GetProcessWindowStation();
  USEROBJECTFLAGS flags = {};
  if (!station || !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr) ||
      !(flags.dwFlags & WSF_VISIBLE))
    return false;
  HDESK input = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
  if (!input) return false;
  const bool ours = ObjectName(input) == ObjectName(GetThreadDesktop(GetCurrentThreadId()));
  CloseDesktop(input);  // opened just above: nothing to report
  return ours;
}

HRESULT CALLBACK OnQuestionEvent(HWND dialog, UINT notification, WPARAM, LPARAM, LONG_PTR) {
  // The agent was started by the user a moment ago: the question comes to the front.
  if (notification == TDN_CREATED) SetForegroundWindow(dialog);  // refused, the question still shows, behind
  return S_OK;
}

// The task dialog; its answer (closing it keeps Windows' shortcuts), or 0 when it could not be
// shown or the agent was ended while it was up.
int Ask(HINSTANCE instance, const FirstStartQuestion& question) {
  const TASKDIALOG_BUTTON buttons[] = {{kTakeOverAnswer, question.takeOver.c_str()},
                                       {kKeepWindowsAnswer, question.keep.c_str()}};
  TASKDIALOGCONFIG config = {};
  config.cbSize = sizeof config;
  config.hInstance = instance;
  config.dwFlags = TDF_USE_COMMAND_LINKS | TDF_ALLOW_DIALOG_CANCELLATION;
  config.pszWindowTitle = kFirstStartQuestionTitle;
  config.pszMainIcon = MAKEINTRESOURCEW(IDI_PLEKTRA);
  config.pszMainInstruction = question.instruction.c_str();
  config.pszContent = question.content.c_str();
  config.pszFooter = question.footer.c_str();
  config.pButtons = buttons;
  config.cButtons = 2;
  // Enter alone gives nothing away.
  config.nDefaultButton = kKeepWindowsAnswer;
  config.pfCallback = OnQuestionEvent;
  // Wide enough for a combination and its use on one line (dialog units).
  config.cxWidth = 300;
  int answer = 0;
  const HRESULT hr = TaskDialogIndirect(&config, &answer, nullptr, nullptr);
  if (FAILED(hr)) {
    SystemError::HResult(hr).Log(LogLevel::Warning, "start", "take-over-question-failed");
    return 0;
  }
  if (answer == IDCANCEL) return kKeepWindowsAnswer;
  return answer == kTakeOverAnswer || answer == kKeepWindowsAnswer ? answer : 0;
}

}  // namespace

FirstStart TakeFirstStart() {
  FirstStart start;
  const std::wstring config = UserConfigPath();
  if (config.empty()) return start;
  const std::wstring mark = FirstStartMarkPath(config);
  const bool marked = !mark.empty() && FileExists(mark);
  if (marked) {
    std::string bytes;
    start.silent = ReadFileBytes(mark, bytes) && bytes.find("silent") != std::string::npos;
    // Taken at once: a start that ends early does not make every later start a first one.
    RemoveFile(mark, "start", "first-start-mark-kept");
  }
  start.first = marked || !FileExists(config);
  return start;
}

void Agent::AskAboutWindowsShortcuts(const FirstStart& start) {
  if (!start.first || !NeedsFirstStartQuestion(hotkeys_.refused())) return;
  // A file laid down with the setting in it was chosen for this user already.
  if (StoresSetting(UserConfigPath(), "TakeOverShortcuts")) return;
  // Nobody to ask: Windows keeps its shortcuts until the user turns the setting on.
  if (start.silent) {
    LogEvent(LogLevel::Info, "start", "shortcuts-left-installed-silently", L"installed silently: Windows' shortcuts are left to Windows");
    return;
  }
  if (!DesktopToAskOn()) {
    LogEvent(LogLevel::Info, "start", "shortcuts-left-no-desktop", L"no desktop to ask on: Windows' shortcuts are left to Windows");
    return;
  }
  const FirstStartQuestion question = MakeFirstStartQuestion(hotkeys_.refused());
  LogEvent(LogLevel::Info, "start", "shortcuts-question-asked", L"asking about Windows' shortcuts: " + question.content);
  const int answer = Ask(instance_, question);
  if (answer == 0) {
    LogEvent(LogLevel::Info, "start", "shortcuts-question-unanswered", L"not answered: Windows' shortcuts are left to Windows");
    return;
  }
  const bool takeOver = answer == kTakeOverAnswer;
  LogEvent(LogLevel::Info, "start", takeOver ? "shortcuts-taken-over" : "shortcuts-kept", takeOver ? L"answered: take Windows' shortcuts over" : L"answered: keep Windows' shortcuts");
  settings_.TakeOverShortcuts = takeOver;
  const SaveResult saved = SaveSetting(UserConfigPath(), settings_, "TakeOverShortcuts");
  if (!saved.ok())
    LogEvent(LogLevel::Warning, "start", "shortcuts-answer-not-saved", FormatText(L"the answer could not be saved in config.xml (error %d, code %lu): it holds until the agent ends",
         static_cast<int>(saved.status.error), saved.writeError));
  hotkeys_.FollowTakeOverSetting();
}

void Agent::ShowWelcome(const HotkeyTable& hotkeys) {
  const bool inTray = tray_.present();
  // A combination taken over from Windows works: only those still refused are named as taken.
  const std::wstring text = WelcomeText(inTray, hotkeys, hotkeys_.StillRefused());
  LogEvent(LogLevel::Info, "start", inTray ? "welcome-by-balloon" : "welcome-on-display", text);
  if (inTray)
    tray_.ShowBalloon(TrayIcon::Balloon::Welcome, text.c_str(), kWelcomeTitle);
  else if (osd_)
    osd_->Show(text, false);
}

}  // namespace plk
