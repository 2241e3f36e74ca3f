#include "common/HotkeyText.h"

#include "common/KeyNames.h"

namespace plk {

std::wstring HotkeyText(const HotkeyBinding& binding) {
  const std::wstring name = KeyName(binding.key);
  if (IsMediaKey(binding.key)) return name;
  const int32_t mod = binding.mod & (kModAlt | kModCtrl | kModShift | kModWin);
  if (binding.key == 0 || name.empty() || mod == 0) return L"None";
  std::wstring text;
  if (mod & kModWin) text += L"Win + ";
  if (mod & kModCtrl) text += L"Ctrl + ";
  if (mod & kModShift) text += L"Shift + ";
  if (mod & kModAlt) text += L"Alt + ";
  return text + name;
}

}  // namespace plk
