#pragma once
// Owners of window-manager objects that are not windows: a loaded menu and a hook.
#include <windows.h>

#include "common/win/HandleOwner.h"

namespace plk {

// Destroying a loaded menu destroys its pop-ups with it.
struct MenuTraits : NullMeansNone<HMENU> {
  static void Close(HMENU menu) { DestroyMenu(menu); }
};
using UniqueMenu = HandleOwner<MenuTraits>;

struct HookTraits : NullMeansNone<HHOOK> {
  static void Close(HHOOK hook) { UnhookWindowsHookEx(hook); }
};
using UniqueHook = HandleOwner<HookTraits>;

}  // namespace plk
