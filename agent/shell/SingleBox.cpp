#include "agent/shell/SingleBox.h"

#include <string>

#include "common/DiagnosticsLog.h"

namespace plk {

namespace {

struct BoxSearch {
  const wchar_t* caption;
  HWND found;
};

BOOL CALLBACK FindBox(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<BoxSearch*>(parameter);
  wchar_t className[16] = L"";
  wchar_t title[128] = L"";
  GetClassNameW(window, className, 16);  // a window gone meanwhile leaves both empty: not the box
  GetWindowTextW(window, title, 128);
  if (std::wstring(className) == L"#32770" && std::wstring(title) == search.caption) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int ShowSingleBox(bool& up, const wchar_t* text, const wchar_t* caption, UINT type) {
  if (up) {
    // The box belongs to this thread: it is the one whose loop delivered this request.
    BoxSearch search{caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&search));  // `found` tells
    if (search.found) SetForegroundWindow(search.found);  // refused, the box stays up where it is
    LogEvent(LogLevel::Info, "shell", "box-brought-to-front", FormatText(L"the \"%ls\" box is up already: brought to the front", caption));
    return 0;
  }
  up = true;
  const int answer = MessageBoxW(nullptr, text, caption, type);
  up = false;
  return answer;
}

}  // namespace plk
