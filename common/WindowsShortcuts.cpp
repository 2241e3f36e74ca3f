#include "common/WindowsShortcuts.h"

#include "common/HotkeyText.h"

namespace plk {

namespace {

constexpr int32_t W = kModWin, WS = kModWin | kModShift, WC = kModWin | kModCtrl, WA = kModWin | kModAlt;
constexpr int32_t WCS = kModWin | kModCtrl | kModShift;
constexpr unsigned Both = kWindows10 | kWindows11;

constexpr int32_t kVkTab = 0x09, kVkReturn = 0x0D, kVkPause = 0x13, kVkEscape = 0x1B, kVkSpace = 0x20;
constexpr int32_t kVkHome = 0x24, kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
constexpr int32_t kVkSnapshot = 0x2C, kVkDelete = 0x2E, kVkAdd = 0x6B, kVkSubtract = 0x6D, kVkF4 = 0x73;
constexpr int32_t kVkSemicolon = 0xBA, kVkPlus = 0xBB, kVkComma = 0xBC, kVkMinus = 0xBD, kVkPeriod = 0xBE;
constexpr int32_t kVkSlash = 0xBF;

// One row a combination (a run of digits counts as one): key, last key, modifiers, what Windows
// does with it, the versions that do it.
const WindowsShortcut kShortcuts[] = {
    {'0', '9', W, L"taskbar shortcut to a pinned app", Both},
    {'0', '9', WS, L"taskbar shortcut to a new window of a pinned app", Both},
    {'0', '9', WC, L"taskbar shortcut to a pinned app's last window", Both},
    {'0', '9', WA, L"taskbar shortcut to a pinned app's Jump List", Both},
    {'0', '9', WCS, L"taskbar shortcut to a pinned app as administrator", Both},
    {'A', 'A', W, L"quick settings (the action center on Windows 10)", Both},
    {'B', 'B', W, L"focus on the notification area", Both},
    {'B', 'B', WA, L"HDR switch", kWindows11},
    {'B', 'B', WCS, L"graphics reset (wakes a black screen)", Both},
    {'C', 'C', W, L"Copilot (Cortana on Windows 10)", Both},
    {'C', 'C', WC, L"color filters", Both},
    {'D', 'D', W, L"show desktop", Both},
    {'D', 'D', WA, L"date and time", Both},
    {'D', 'D', WC, L"new virtual desktop", Both},
    {'E', 'E', W, L"File Explorer", Both},
    {'F', 'F', W, L"Feedback Hub", Both},
    {'F', 'F', WC, L"search for computers on a network", Both},
    {'G', 'G', W, L"Game Bar", Both},
    {'G', 'G', WA, L"recording of the last moments of a game", Both},
    {'H', 'H', W, L"voice typing", Both},
    {'I', 'I', W, L"Settings", Both},
    {'J', 'J', W, L"focus on a Windows tip", Both},
    {'K', 'K', W, L"Cast to a wireless display", Both},
    {'K', 'K', WA, L"microphone mute in a call", kWindows11},
    {'L', 'L', W, L"lock screen", Both, true},
    {'M', 'M', W, L"minimize all windows", Both},
    {'M', 'M', WS, L"restore minimized windows", Both},
    {'N', 'N', W, L"notification center", kWindows11},
    {'N', 'N', WC, L"Narrator settings", Both},
    {'O', 'O', W, L"orientation lock", Both},
    {'O', 'O', WC, L"on-screen keyboard", Both},
    {'P', 'P', W, L"display projection mode", Both},
    {'Q', 'Q', W, L"search", Both},
    {'Q', 'Q', WC, L"Quick Assist", Both},
    {'R', 'R', W, L"Run dialog", Both},
    {'R', 'R', WA, L"game recording", Both},
    {'S', 'S', W, L"search", Both},
    {'S', 'S', WS, L"screen snip", Both},
    {'S', 'S', WC, L"speech recognition", Both},
    {'T', 'T', W, L"taskbar app cycling", Both},
    {'U', 'U', W, L"accessibility settings", Both},
    {'V', 'V', W, L"clipboard history", Both},
    {'W', 'W', W, L"widgets (the Ink Workspace on Windows 10)", Both},
    {'X', 'X', W, L"Quick Link menu", Both},
    {'Y', 'Y', W, L"switch between Mixed Reality and the desktop", Both},
    {'Z', 'Z', W, L"snap layouts (app commands on Windows 10)", Both},
    {kVkLeft, kVkLeft, W, L"snap window left", Both},
    {kVkRight, kVkRight, W, L"snap window right", Both},
    {kVkUp, kVkUp, W, L"maximize window", Both},
    {kVkDown, kVkDown, W, L"minimize window", Both},
    {kVkLeft, kVkLeft, WS, L"move window to the left monitor", Both},
    {kVkRight, kVkRight, WS, L"move window to the right monitor", Both},
    {kVkUp, kVkUp, WS, L"stretch window to the screen's height", Both},
    {kVkDown, kVkDown, WS, L"restore window height", Both},
    {kVkLeft, kVkLeft, WC, L"previous virtual desktop", Both},
    {kVkRight, kVkRight, WC, L"next virtual desktop", Both},
    {kVkF4, kVkF4, WC, L"close virtual desktop", Both},
    {kVkTab, kVkTab, W, L"Task View", Both},
    {kVkHome, kVkHome, W, L"minimize all but the active window", Both},
    {kVkSpace, kVkSpace, W, L"input language switch", Both},
    {kVkSpace, kVkSpace, WC, L"previous input language", Both},
    {kVkReturn, kVkReturn, WC, L"Narrator", Both},
    {kVkPause, kVkPause, W, L"system information", Both},
    {kVkSnapshot, kVkSnapshot, W, L"screenshot to a file", Both},
    {kVkSnapshot, kVkSnapshot, WA, L"game screenshot", Both},
    {kVkComma, kVkComma, W, L"peek at the desktop", Both},
    {kVkPeriod, kVkPeriod, W, L"emoji panel", Both},
    {kVkSemicolon, kVkSemicolon, W, L"emoji panel", Both},
    {kVkPlus, kVkPlus, W, L"Magnifier zoom in", Both},
    {kVkAdd, kVkAdd, W, L"Magnifier zoom in", Both},
    {kVkMinus, kVkMinus, W, L"Magnifier zoom out", Both},
    {kVkSubtract, kVkSubtract, W, L"Magnifier zoom out", Both},
    {kVkEscape, kVkEscape, W, L"Magnifier close", Both},
    {kVkSlash, kVkSlash, W, L"IME reconversion", Both},
    {kVkEscape, kVkEscape, kModCtrl | kModShift, L"Task Manager", Both},
    {kVkDelete, kVkDelete, kModCtrl | kModAlt, L"security screen", Both, true},
};

}  // namespace

const WindowsShortcut* WindowsShortcuts(size_t& count) {
  count = sizeof kShortcuts / sizeof kShortcuts[0];
  return kShortcuts;
}

const WindowsShortcut* FindWindowsShortcut(const HotkeyBinding& binding) {
  const int32_t mod = binding.mod & (kModAlt | kModCtrl | kModShift | kModWin);
  for (const WindowsShortcut& row : kShortcuts)
    if (row.mod == mod && binding.key >= row.key && binding.key <= row.lastKey) return &row;
  // Ctrl + Alt + Del is Windows' with Shift or Win held too.
  if (binding.key == kVkDelete && (mod & (kModCtrl | kModAlt)) == (kModCtrl | kModAlt))
    return &kShortcuts[sizeof kShortcuts / sizeof kShortcuts[0] - 1];
  return nullptr;
}

bool MayTakeOverFromWindows(const HotkeyBinding& binding) {
  const WindowsShortcut* row = FindWindowsShortcut(binding);
  return row && !row->keptFromHooks;
}

std::wstring WindowsUse(const HotkeyBinding& binding) {
  const WindowsShortcut* row = FindWindowsShortcut(binding);
  return row ? std::wstring(L"Windows' ") + row->use : std::wstring();
}

std::wstring WindowsUseLine(const HotkeyBinding& binding) {
  const std::wstring use = WindowsUse(binding);
  return use.empty() ? use : HotkeyText(binding) + L": " + use;
}

}  // namespace plk
