#include "tools/probe/ProbeCommands.h"

#include <windows.h>
#include <tlhelp32.h>
// (shellapi.h needs windows.h first)
#include <shellapi.h>
#include <psapi.h>

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "common/win/MessageOnlyWindow.h"
#include "common/win/UniqueHandle.h"
#include "common/win/UserHandles.h"
#include "tools/probe/ClipboardText.h"
#include "tools/probe/DialogControls.h"
#include "tools/probe/MessageNames.h"
#include "tools/probe/OutOfMemory.h"
#include "tools/probe/ProbeOutput.h"
#include "tools/probe/StandIns.h"
#include "tools/probe/WindowQuery.h"
#include "tools/probe/WindowText.h"

namespace {

const unsigned kPollMs = 20;
const long long kWaitDefaultMs = 5000;

std::wstring Hex(unsigned long long value) {
  wchar_t text[32];
  swprintf(text, 32, L"0x%llx", value);
  return text;
}

std::wstring HandleText(HWND window) { return Hex(reinterpret_cast<UINT_PTR>(window)); }

int Usage(const std::wstring& message) {
  PrintError(message);
  return kProbeUsage;
}

// The window selector and --timeout of a command that looks for windows; 0, or the exit code.
int QueryAndTimeout(const ProbeArgs& args, bool requireCriteria, long long defaultTimeoutMs, WindowQuery& query,
                    unsigned& timeoutMs) {
  std::wstring error;
  if (!BuildQuery(args, requireCriteria, query, error)) return Usage(error);
  return TimeoutOption(args, defaultTimeoutMs, timeoutMs);
}

// Runs this thread's messages until the time is up, each shown to `look` before it is dispatched.
template <class Look>
void RunMessagesFor(unsigned timeoutMs, Look look) {
  const DWORD start = GetTickCount();
  MSG msg;
  while (GetTickCount() - start < timeoutMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      look(msg);
      DispatchMessageW(&msg);
    }
  }
}

// Looks for matching windows until some are found or the time is up (0: look once).
std::vector<HWND> AwaitWindows(const WindowQuery& query, unsigned timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    std::vector<HWND> found = FindWindows(query);
    if (!found.empty() || GetTickCount() - start >= timeoutMs) return found;
    Sleep(kPollMs);
  }
}

// The common start of every command about one window: the selector, then the window itself.
// Returns 0 and sets `window`, or the exit code to end with.
int OneWindow(const ProbeArgs& args, const wchar_t* defaultClass, long long defaultTimeoutMs, HWND& window) {
  WindowQuery query;
  unsigned timeoutMs = 0;
  if (int code = QueryAndTimeout(args, defaultClass == nullptr, defaultTimeoutMs, query, timeoutMs)) return code;
  if (defaultClass && !query.hwnd && !query.className) query.className = defaultClass;
  std::vector<HWND> found = AwaitWindows(query, timeoutMs);
  if (found.empty()) return kProbeNotFound;
  window = found.front();
  return kProbeOk;
}

int FindCommand(const ProbeArgs& args, bool listAll, long long defaultTimeoutMs) {
  WindowQuery query;
  unsigned timeoutMs = 0;
  if (int code = QueryAndTimeout(args, !listAll, defaultTimeoutMs, query, timeoutMs)) return code;
  std::vector<HWND> found = AwaitWindows(query, timeoutMs);
  if (found.empty() && !listAll) return kProbeNotFound;
  if (!listAll && !args.Has(L"all")) found.resize(1);
  for (HWND window : found) PrintLine(HandleText(window));
  return kProbeOk;
}

int Find(const ProbeArgs& args) { return FindCommand(args, false, 0); }
int List(const ProbeArgs& args) { return FindCommand(args, true, 0); }
int Wait(const ProbeArgs& args) { return FindCommand(args, false, kWaitDefaultMs); }

int Gone(const ProbeArgs& args) {
  WindowQuery query;
  unsigned timeoutMs = 0;
  if (int code = QueryAndTimeout(args, true, kWaitDefaultMs, query, timeoutMs)) return code;
  DWORD start = GetTickCount();
  while (!FindWindows(query).empty()) {
    if (GetTickCount() - start >= timeoutMs) return kProbeNotFound;
    Sleep(kPollMs);
  }
  return kProbeOk;
}

// How long a window stays up: waits (within --timeout) for the window to exist and be visible,
// then until it is hidden or gone, and prints "up=<ms>". Started before the program that shows
// the window, it sees even a display that is up for a moment.
int UpFor(const ProbeArgs& args) {
  WindowQuery query;
  unsigned timeoutMs = 0;
  if (int code = QueryAndTimeout(args, true, kWaitDefaultMs, query, timeoutMs)) return code;
  const DWORD start = GetTickCount();
  const auto shown = [&] {
    for (HWND window : FindWindows(query))
      if (IsWindowVisible(window)) return true;
    return false;
  };
  while (!shown()) {
    if (GetTickCount() - start >= timeoutMs) return kProbeNotFound;
    Sleep(1);
  }
  const DWORD up = GetTickCount();
  while (shown()) {
    if (GetTickCount() - start >= timeoutMs) {
      PrintLine(L"still-up");
      return kProbeNotFound;
    }
    Sleep(1);
  }
  PrintLine(L"up=" + std::to_wstring(GetTickCount() - up));
  return kProbeOk;
}

struct Message {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// MSG [WPARAM [LPARAM]] from the positional values; 0, or the exit code to end with.
int MessageParts(const ProbeArgs& args, Message& parts) {
  const std::vector<std::wstring>& values = args.Positional();
  if (values.empty() || values.size() > 3) return Usage(L"give MSG [WPARAM [LPARAM]]");
  long long parsed[3] = {0, 0, 0};
  for (size_t i = 0; i < values.size(); ++i) {
    // A registered message by its name: "reg:TaskbarCreated".
    if (i == 0 && values[0].compare(0, 4, L"reg:") == 0 && values[0].size() > 4) {
      parsed[0] = RegisterWindowMessageW(values[0].c_str() + 4);
      continue;
    }
    if (!ParseValue(values[i], parsed[i])) return Usage(L"not a number or message name: " + values[i]);
  }
  parts.message = static_cast<UINT>(parsed[0]);
  parts.wParam = static_cast<WPARAM>(parsed[1]);
  parts.lParam = static_cast<LPARAM>(parsed[2]);
  return kProbeOk;
}

int Post(const ProbeArgs& args) {
  Message m;
  long long count = 1;
  if (int code = MessageParts(args, m)) return code;
  if (!args.Number(L"count", 1, count) || count < 1) return Usage(L"--count needs a number from 1");
  if (args.Has(L"thread")) {
    long long thread = 0;
    if (!args.Number(L"thread", 0, thread) || thread <= 0) return Usage(L"--thread needs a thread id");
    return PostThreadMessageW(static_cast<DWORD>(thread), m.message, m.wParam, m.lParam) ? kProbeOk : kProbeNotFound;
  }
  HWND window = nullptr;
  if (int code = OneWindow(args, nullptr, 0, window)) return code;
  // Several in a row reach the window as fast as a held key would.
  for (long long i = 0; i < count; ++i)
    if (!PostMessageW(window, m.message, m.wParam, m.lParam)) return kProbeNotFound;
  return kProbeOk;
}

// Posted to every top-level window, as the system does for a session end or a shell restart.
int Broadcast(const ProbeArgs& args) {
  Message m;
  if (int code = MessageParts(args, m)) return code;
  if (!args.Has(L"timeout"))
    return PostMessageW(HWND_BROADCAST, m.message, m.wParam, m.lParam) ? kProbeOk : kProbeNotFound;
  // Sent, as the system sends the session's end: each window in turn, a hung one skipped.
  unsigned timeoutMs = 0;
  if (int code = TimeoutOption(args, kWaitDefaultMs, timeoutMs)) return code;
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(HWND_BROADCAST, m.message, m.wParam, m.lParam, SMTO_ABORTIFHUNG, timeoutMs, &result)
             ? kProbeOk
             : kProbeNotFound;
}

// Sends the message to the one window the selector names and prints its answer; a window found
// but not answering is said apart from a window not found.
int SendAndPrint(const ProbeArgs& args, const Message& m, unsigned timeoutMs) {
  HWND window = nullptr;
  if (int code = OneWindow(args, nullptr, 0, window)) return code;
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, m.message, m.wParam, m.lParam, SMTO_NORMAL, timeoutMs, &result)) {
    const DWORD error = GetLastError();
    PrintLine(L"no answer within " + std::to_wstring(timeoutMs) + L" ms (error " + std::to_wstring(error) + L")");
    return kProbeNotFound;
  }
  PrintLine(std::to_wstring(static_cast<LRESULT>(result)));
  return kProbeOk;
}

int Send(const ProbeArgs& args) {
  Message m;
  unsigned timeoutMs = 0;
  if (int code = MessageParts(args, m)) return code;
  if (int code = TimeoutOption(args, kWaitDefaultMs, timeoutMs)) return code;
  return SendAndPrint(args, m, timeoutMs);
}

int SetText(const ProbeArgs& args) {
  if (args.Positional().size() != 1) return Usage(L"give the TEXT");
  unsigned timeoutMs = 0;
  if (int code = TimeoutOption(args, kWaitDefaultMs, timeoutMs)) return code;
  return SendAndPrint(args, {WM_SETTEXT, 0, reinterpret_cast<LPARAM>(args.Positional()[0].c_str())}, timeoutMs);
}

std::wstring RectText(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return std::to_wstring(rect.left) + L" " + std::to_wstring(rect.top) + L" " + std::to_wstring(rect.right) +
         L" " + std::to_wstring(rect.bottom);
}

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

bool IsMessageOnly(HWND window) {
  HWND parent = GetAncestor(window, GA_PARENT);
  return parent != nullptr && parent != GetDesktopWindow() && GetAncestor(parent, GA_PARENT) == nullptr;
}

// One property of one window, printed as one line.
int Property(const ProbeArgs& args, const std::function<std::wstring(HWND)>& read) {
  if (!args.Positional().empty()) return Usage(L"unexpected value: " + args.Positional()[0]);
  HWND window = nullptr;
  if (int code = OneWindow(args, nullptr, 0, window)) return code;
  PrintLine(read(window));
  return kProbeOk;
}

int Title(const ProbeArgs& args) { return Property(args, CaptionOf); }
int Class(const ProbeArgs& args) { return Property(args, ClassOf); }
int Rect(const ProbeArgs& args) { return Property(args, RectText); }
int Visible(const ProbeArgs& args) {
  return Property(args, [](HWND w) { return std::wstring(IsWindowVisible(w) ? L"1" : L"0"); });
}
int Style(const ProbeArgs& args) {
  return Property(args, [](HWND w) { return Hex(static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE))); });
}
int ExStyle(const ProbeArgs& args) {
  return Property(args, [](HWND w) { return Hex(static_cast<DWORD>(GetWindowLongW(w, GWL_EXSTYLE))); });
}
int Pid(const ProbeArgs& args) {
  return Property(args, [](HWND w) { return std::to_wstring(ProcessOf(w)); });
}

int Text(const ProbeArgs& args) {
  HWND window = nullptr;
  if (int code = OneWindow(args, nullptr, 0, window)) return code;
  std::wstring text;
  if (!AskWindowText(window, kWaitDefaultMs, text)) return kProbeNotFound;
  PrintLine(text);
  return kProbeOk;
}

// The items of a list box, one a line, as LB_GETTEXT gives them (tabs included).
int ListItems(const ProbeArgs& args) {
  HWND window = nullptr;
  if (int code = OneWindow(args, nullptr, 0, window)) return code;
  DWORD_PTR count = 0;
  if (!SendMessageTimeoutW(window, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, kWaitDefaultMs, &count) ||
      static_cast<LRESULT>(count) == LB_ERR)
    return kProbeNotFound;
  for (WPARAM i = 0; i < count; ++i) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, LB_GETTEXTLEN, i, 0, SMTO_ABORTIFHUNG, kWaitDefaultMs, &length) ||
        static_cast<LRESULT>(length) == LB_ERR)
      return kProbeNotFound;
    std::vector<wchar_t> item(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()), SMTO_ABORTIFHUNG,
                        kWaitDefaultMs, &copied);
    PrintLine(std::wstring(item.data(), wcsnlen(item.data(), item.size())));
  }
  return kProbeOk;
}

int Info(const ProbeArgs& args) {
  HWND window = nullptr;
  if (int code = OneWindow(args, nullptr, 0, window)) return code;
  DWORD pid = 0;
  DWORD thread = GetWindowThreadProcessId(window, &pid);
  PrintLine(L"hwnd=" + HandleText(window));
  PrintLine(L"class=" + ClassOf(window));
  PrintLine(L"title=" + CaptionOf(window));
  PrintLine(L"rect=" + RectText(window));
  PrintLine(std::wstring(L"visible=") + (IsWindowVisible(window) ? L"1" : L"0"));
  PrintLine(L"style=" + Hex(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE))));
  PrintLine(L"exstyle=" + Hex(static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE))));
  PrintLine(L"pid=" + std::to_wstring(pid));
  PrintLine(L"tid=" + std::to_wstring(thread));
  PrintLine(L"parent=" + HandleText(GetAncestor(window, GA_PARENT)));
  PrintLine(L"owner=" + HandleText(GetWindow(window, GW_OWNER)));
  PrintLine(std::wstring(L"message-only=") + (IsMessageOnly(window) ? L"1" : L"0"));
  PrintLine(L"id=" + std::to_wstring(GetDlgCtrlID(window)));
  return kProbeOk;
}

int MessageBoxTextCommand(const ProbeArgs& args) {
  HWND dialog = nullptr;
  if (int code = OneWindow(args, L"#32770", kWaitDefaultMs, dialog)) return code;
  std::wstring text;
  if (!MessageBoxText(dialog, text)) return kProbeNotFound;
  PrintLine(text);
  return kProbeOk;
}

int MessageBoxPress(const ProbeArgs& args) {
  const std::wstring* button = args.Option(L"button");
  if (button == nullptr) return Usage(L"give --button (IDYES, 6, \"&Yes\", ...)");
  HWND dialog = nullptr;
  if (int code = OneWindow(args, L"#32770", kWaitDefaultMs, dialog)) return code;
  HWND control = FindDialogButton(dialog, *button);
  return control != nullptr && PressDialogButton(dialog, control) ? kProbeOk : kProbeNotFound;
}

int ClipGet(const ProbeArgs& args) {
  unsigned timeoutMs = 0;
  if (int code = TimeoutOption(args, 1000, timeoutMs)) return code;
  std::wstring text;
  if (!ReadClipboardText(timeoutMs, text)) return kProbeNotFound;
  PrintLine(text);
  return kProbeOk;
}

int ClipSet(const ProbeArgs& args) {
  if (args.Positional().size() != 1) return Usage(L"give the TEXT");
  unsigned timeoutMs = 0;
  if (int code = TimeoutOption(args, 1000, timeoutMs)) return code;
  const std::wstring* extra = args.Option(L"format");
  return WriteClipboardText(timeoutMs, args.Positional()[0], extra ? extra->c_str() : nullptr) ? kProbeOk
                                                                                                : kProbeNotFound;
}

int ClipFormats(const ProbeArgs& args) {
  unsigned timeoutMs = 0;
  if (int code = TimeoutOption(args, 1000, timeoutMs)) return code;
  std::vector<std::wstring> names;
  if (!ReadClipboardFormats(timeoutMs, names)) return kProbeNotFound;
  for (const std::wstring& name : names) PrintLine(name);
  return kProbeOk;
}

// A notification-area request for the window's icon (--id, 0 by default).
int TrayRequest(const ProbeArgs& args, DWORD message) {
  long long id = 0;
  if (!args.Number(L"id", 0, id)) return Usage(L"--id needs a number");
  HWND window = nullptr;
  if (int code = OneWindow(args, nullptr, 0, window)) return code;
  NOTIFYICONDATAW record = {};
  record.cbSize = NOTIFYICONDATAW_V3_SIZE;
  record.hWnd = window;
  record.uID = static_cast<UINT>(id);
  return Shell_NotifyIconW(message, &record) ? kProbeOk : kProbeNotFound;
}

// The notification area answers a modify request without changes only for an icon it holds,
// whichever process asks.
int Tray(const ProbeArgs& args) { return TrayRequest(args, NIM_MODIFY); }

// Whether some program holds a global hotkey: this process may not register it. A free
// combination is released again at once.
int HotkeyHeld(const ProbeArgs& args) {
  const std::vector<std::wstring>& values = args.Positional();
  long long mod = 0;
  long long key = 0;
  if (values.size() != 2 || !ParseValue(values[0], mod) || !ParseValue(values[1], key))
    return Usage(L"give MOD KEY (numbers or names: MOD_WIN+MOD_SHIFT VK_LEFT)");
  plk::MessageOnlyWindow holder(L"plk-probe hotkey");
  const int kId = 1;
  bool registered =
      RegisterHotKey(holder.get(), kId, static_cast<UINT>(mod), static_cast<UINT>(key)) != FALSE;
  DWORD error = GetLastError();
  if (registered) UnregisterHotKey(holder.get(), kId);
  return !registered && error == ERROR_HOTKEY_ALREADY_REGISTERED ? kProbeOk : kProbeNotFound;
}

// Brings the window to the front, as a user's click would, and returns once the window's thread
// has taken the activation (under Wine it asks for the X focus only then): a sent message is
// handled after those sent before it.
int Foreground(const ProbeArgs& args) {
  HWND window = nullptr;
  if (int code = OneWindow(args, nullptr, 0, window)) return code;
  if (!SetForegroundWindow(window)) return kProbeNotFound;
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kWaitDefaultMs, &ignored);
  return kProbeOk;
}

// Takes the window's tray icon away, as a restarting shell forgets it.
int TrayDelete(const ProbeArgs& args) { return TrayRequest(args, NIM_DELETE); }

// Holds global hotkeys, as another program (the shell) would, until the time is up (default: a
// minute) or the probe is ended: MOD KEY [MOD KEY ...]. Prints "held" once it holds them all, then
// "hotkey N" for each WM_HOTKEY it gets (N: the pair's 0-based position); exit 1 when it can't.
int HotkeyHold(const ProbeArgs& args) {
  const std::vector<std::wstring>& values = args.Positional();
  unsigned timeoutMs = 0;
  if (values.empty() || values.size() % 2 != 0) return Usage(L"give MOD KEY pairs (numbers or names: MOD_WIN VK_LEFT)");
  if (int code = TimeoutOption(args, 60000, timeoutMs)) return code;
  plk::MessageOnlyWindow holder(L"plk-probe hotkey holder");
  const int count = static_cast<int>(values.size() / 2);
  for (int i = 0; i < count; ++i) {
    long long mod = 0;
    long long key = 0;
    if (!ParseValue(values[2 * i], mod) || !ParseValue(values[2 * i + 1], key))
      return Usage(L"give MOD KEY pairs (numbers or names: MOD_WIN VK_LEFT)");
    if (!RegisterHotKey(holder.get(), i + 1, static_cast<UINT>(mod), static_cast<UINT>(key))) return kProbeNotFound;
  }
  PrintLine(L"held");
  fflush(stdout);
  RunMessagesFor(timeoutMs, [](const MSG& msg) {
    if (msg.message == WM_HOTKEY) {
      PrintLine(L"hotkey " + std::to_wstring(static_cast<int>(msg.wParam) - 1));
      fflush(stdout);
    }
  });
  for (int i = 0; i < count; ++i) UnregisterHotKey(holder.get(), i + 1);
  return kProbeOk;
}

// Watches the keyboard with a low-level hook of its own, as the shell sees it after the agent's
// hook: prints "down VK" or "up VK" (hexadecimal), with " injected" for injected events, until
// the time is up (default: a minute). Prints "watching" first.
LRESULT CALLBACK WatchKey(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    wchar_t line[48];
    swprintf(line, 48, L"%ls 0x%02lX%ls", (event->flags & LLKHF_UP) ? L"up" : L"down", event->vkCode,
             (event->flags & LLKHF_INJECTED) ? L" injected" : L"");
    PrintLine(line);
    fflush(stdout);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

int KeyWatch(const ProbeArgs& args) {
  unsigned timeoutMs = 0;
  if (int code = TimeoutOption(args, 60000, timeoutMs)) return code;
  const plk::UniqueHook hook(SetWindowsHookExW(WH_KEYBOARD_LL, WatchKey, GetModuleHandleW(nullptr), 0));
  if (!hook) return kProbeNotFound;
  PrintLine(L"watching");
  fflush(stdout);
  RunMessagesFor(timeoutMs, [](const MSG&) {});
  return kProbeOk;
}

// Sends key events as a program does (SendInput: they arrive marked injected): each argument a
// virtual-key code, pressed, or released with ":up" (0x5B 0x27 0x27:up 0x5B:up).
int KeySend(const ProbeArgs& args) {
  const std::vector<std::wstring>& values = args.Positional();
  if (values.empty()) return Usage(L"give VK[:up] ...");
  std::vector<INPUT> inputs;
  for (const std::wstring& value : values) {
    const size_t colon = value.find(L':');
    const bool up = colon != std::wstring::npos && value.substr(colon) == L":up";
    long long vk = 0;
    if ((colon != std::wstring::npos && !up) || !ParseValue(value.substr(0, colon), vk) || vk <= 0 || vk > 254)
      return Usage(L"not a key: " + value);
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(vk);
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  }
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size() ? kProbeOk
                                                                                                   : kProbeNotFound;
}

// Exit 0 when the key is down now (GetAsyncKeyState), 1 when it is up.
int KeyDown(const ProbeArgs& args) {
  const std::vector<std::wstring>& values = args.Positional();
  long long vk = 0;
  if (values.size() != 1 || !ParseValue(values[0], vk) || vk <= 0 || vk > 254) return Usage(L"give VK");
  return (GetAsyncKeyState(static_cast<int>(vk)) & 0x8000) ? kProbeOk : kProbeNotFound;
}

LRESULT CALLBACK TypingWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CHAR) {
    // The window's own view of Win, as it is when this character's key came.
    const bool win = GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0;
    wchar_t line[32];
    swprintf(line, 32, L"char 0x%02X%ls", static_cast<unsigned>(wParam), win ? L" win" : L"");
    PrintLine(line);
    fflush(stdout);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A window "plk-probe typing" that prints "char 0xNN" for each character it gets, with " win"
// when the Win key was down for it, until the time is up (default: a minute). Prints "ready" once
// it is shown.
int TypingWindow(const ProbeArgs& args) {
  unsigned timeoutMs = 0;
  if (int code = TimeoutOption(args, 60000, timeoutMs)) return code;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = TypingWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"PlkProbeTyping";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"plk-probe typing", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                100, 100, 300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!window) return kProbeNotFound;
  PrintLine(L"ready");
  fflush(stdout);
  RunMessagesFor(timeoutMs, [](const MSG& msg) { TranslateMessage(&msg); });
  DestroyWindow(window);
  return kProbeOk;
}

int WaitExit(const ProbeArgs& args) {
  long long pid = 0;
  unsigned timeoutMs = 0;
  if (!args.Has(L"pid") || !args.Number(L"pid", 0, pid)) return Usage(L"give --pid");
  if (int code = TimeoutOption(args, kWaitDefaultMs, timeoutMs)) return code;
  plk::UniqueHandle process(
      OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid)));
  if (process.get() == nullptr || WaitForSingleObject(process.get(), timeoutMs) != WAIT_OBJECT_0)
    return kProbeNotFound;
  DWORD exitCode = 0;
  GetExitCodeProcess(process.get(), &exitCode);
  PrintLine(std::to_wstring(exitCode));
  return kProbeOk;
}

// What a process uses now: its handles and memory, for tests that it does not leak.
int ProcessUsage(const ProbeArgs& args) {
  long long pid = 0;
  if (!args.Has(L"pid") || !args.Number(L"pid", 0, pid)) return Usage(L"give --pid");
  plk::UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, static_cast<DWORD>(pid)));
  if (process.get() == nullptr) return kProbeNotFound;
  DWORD handles = 0;
  GetProcessHandleCount(process.get(), &handles);
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (!GetProcessMemoryInfo(process.get(), &memory, sizeof memory)) return kProbeNotFound;
  PrintLine(L"handles=" + std::to_wstring(handles));
  PrintLine(L"private=" + std::to_wstring(memory.PagefileUsage));
  PrintLine(L"workingset=" + std::to_wstring(memory.WorkingSetSize));
  PrintLine(L"peak=" + std::to_wstring(memory.PeakPagefileUsage));
  PrintLine(L"gdi=" + std::to_wstring(GetGuiResources(process.get(), GR_GDIOBJECTS)));
  PrintLine(L"user=" + std::to_wstring(GetGuiResources(process.get(), GR_USEROBJECTS)));
  // Its threads: a worker left behind on each use would show here.
  long threads = -1;
  plk::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  if (snapshot.get() != INVALID_HANDLE_VALUE && snapshot.get() != nullptr) {
    threads = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
      if (entry.th32OwnerProcessID == static_cast<DWORD>(pid)) ++threads;
  }
  PrintLine(L"threads=" + std::to_wstring(threads));
  return kProbeOk;
}

}  // namespace

bool RunProbeCommand(const std::wstring& command, const ProbeArgs& args, int& exitCode) {
  static const std::map<std::wstring, int (*)(const ProbeArgs&)> commands = {
      {L"find", Find},
      {L"list", List},
      {L"wait", Wait},
      {L"gone", Gone},
      {L"up-for", UpFor},
      {L"post", Post},
      {L"send", Send},
      {L"broadcast", Broadcast},
      {L"settext", SetText},
      {L"info", Info},
      {L"title", Title},
      {L"class", Class},
      {L"text", Text},
      {L"list-items", ListItems},
      {L"rect", Rect},
      {L"visible", Visible},
      {L"style", Style},
      {L"exstyle", ExStyle},
      {L"pid", Pid},
      {L"msgbox-text", MessageBoxTextCommand},
      {L"msgbox-press", MessageBoxPress},
      {L"clip-get", ClipGet},
      {L"clip-set", ClipSet},
      {L"clip-formats", ClipFormats},
      {L"tray", Tray},
      {L"hotkey-held", HotkeyHeld},
      {L"hotkey-hold", HotkeyHold},
      {L"key-watch", KeyWatch},
      {L"key-send", KeySend},
      {L"key-down", KeyDown},
      {L"typing-window", TypingWindow},
      {L"tray-delete", TrayDelete},
      {L"foreground", Foreground},
      {L"wait-exit", WaitExit},
      {L"agent-stub", AgentStub},
      {L"full-screen", FullScreen},
      {L"hold-file", HoldFile},
      {L"hold-mutex", HoldMutex},
      {L"out-of-memory", OutOfMemory},
      {L"usage", ProcessUsage},
  };
  auto found = commands.find(command);
  if (found == commands.end()) return false;
  exitCode = found->second(args);
  return true;
}

int TimeoutOption(const ProbeArgs& args, long long fallback, unsigned& timeoutMs) {
  long long value = 0;
  if (!args.Number(L"timeout", fallback, value) || value < 0) return Usage(L"--timeout needs a number of milliseconds");
  timeoutMs = static_cast<unsigned>(value);
  return kProbeOk;
}
