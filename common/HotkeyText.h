#pragma once
// A binding as the settings tool shows it: "Win + Ctrl + Shift + S".
#include <string>

#include "common/HotkeyBinding.h"

namespace plk {

// The prefixes "Win + ", "Ctrl + ", "Shift + ", "Alt + " of the set modifiers, then the key's
// name. A media key shows its name alone. "None" for a binding the tool would not keep: no key,
// a key without a name, or no modifier on a key that is not a media key.
std::wstring HotkeyText(const HotkeyBinding& binding);

}  // namespace plk
