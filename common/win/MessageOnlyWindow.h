#pragma once
// Owns a bare message-only window (a "STATIC" one): enough to own the clipboard, hold hotkeys or
// tray icons where no window procedure of our own is needed. Destroyed once.
#include <windows.h>

namespace plk {

class MessageOnlyWindow {
 public:
  explicit MessageOnlyWindow(const wchar_t* title = L"")
      : window_(CreateWindowExW(0, L"STATIC", title, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr)) {}
  ~MessageOnlyWindow() {
    if (window_) DestroyWindow(window_);
  }
  MessageOnlyWindow(const MessageOnlyWindow&) = delete;
  MessageOnlyWindow& operator=(const MessageOnlyWindow&) = delete;

  HWND get() const { return window_; }

 private:
  HWND window_;
};

}  // namespace plk
