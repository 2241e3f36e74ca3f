#pragma once
// Owners of window-manager objects that are not windows: a loaded menu and a hook.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace plk {

struct MenuDestroyer {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
// Destroying a loaded menu destroys its pop-ups with it.
using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

struct HookRemover {
  void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
using UniqueHook = std::unique_ptr<std::remove_pointer_t<HHOOK>, HookRemover>;

}  // namespace plk
