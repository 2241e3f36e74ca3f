#pragma once
// Owns a bare message-only window (a "STATIC" one): enough to own the clipboard, hold hotkeys or
// tray icons where no window procedure of our own is needed. Destroyed once.
#include <windows.h>

#include "common/win/HandleOwner.h"

namespace plk {

struct WindowTraits : NullMeansNone<HWND> {
  static void Close(HWND window) { DestroyWindow(window); }
};

class MessageOnlyWindow : public HandleOwner<WindowTraits> {
 public:
  explicit MessageOnlyWindow(const wchar_t* title = L"")
      : HandleOwner(CreateWindowExW(0, L"STATIC", title, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    GetModuleHandleW(nullptr), nullptr)) {}
};

}  // namespace plk
