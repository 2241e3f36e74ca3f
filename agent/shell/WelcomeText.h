#pragma once
// What the first start after an installation tells the user: where the settings are, and the
// hotkeys of Play/Pause, Next Track and Show Current as they are in effect. A binding the system
// refused is named as taken, not as working; a command without a binding says so; other refused
// hotkeys are counted. The tray balloon's text fits its 255 characters.
#include <string>
#include <vector>

#include "common/HotkeyTable.h"
#include "common/RefusedHotkeys.h"

namespace plk {

constexpr wchar_t kWelcomeTitle[] = L"Plektra is running";

// `inTray`: told by the tray icon's balloon (else on the display, which has no icon to point at).
std::wstring WelcomeText(bool inTray, const HotkeyTable& hotkeys, const std::vector<RefusedHotkey>& refused);

}  // namespace plk
