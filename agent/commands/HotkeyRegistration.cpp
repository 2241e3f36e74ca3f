#include "agent/commands/HotkeyRegistration.h"

#include <algorithm>

#include "common/WindowsShortcuts.h"

namespace plk {
namespace {

const CommandId kHotkeyRegistrationOrder[kCommandCount] = {
    CommandId::PreviousTrack, CommandId::PlayPause,     CommandId::NextTrack,   CommandId::Quit,
    CommandId::ShowCurrent,   CommandId::NextArtist,    CommandId::PrevArtist,  CommandId::NextAlbum,
    CommandId::PrevAlbum,     CommandId::VolumeUp,      CommandId::VolumeDown,  CommandId::VolumeMute,
    CommandId::ToggleShuffle, CommandId::ClearSearch,   CommandId::RateZero,    CommandId::RateOne,
    CommandId::RateTwo,       CommandId::RateThree,     CommandId::RateFour,    CommandId::RateFive,
    CommandId::ShowRate,      CommandId::RepeatMode,    CommandId::FastForward, CommandId::Rewind,
    CommandId::ShowHide,      CommandId::ShowSettings,  CommandId::SleepTimer,  CommandId::SetRating,
    CommandId::RatingInc,     CommandId::RatingDec,     CommandId::UpdateIPod,  CommandId::CopySongInfo,
    CommandId::Tag,           CommandId::QuickPlaylist,
};

}  // namespace

Refusal RefusalOf(const RefusedHotkey& refused) {
  if (!refused.heldElsewhere) return Refusal::Refused;
  if (!FindWindowsShortcut(refused.binding)) return Refusal::OtherProgram;
  return MayTakeOverFromWindows(refused.binding) ? Refusal::HeldByWindows : Refusal::Refused;
}

std::vector<RefusedHotkey> RegisterHotkeys(HWND window, const HotkeyTable& table) {
  std::vector<RefusedHotkey> refused;
  std::vector<HotkeyBinding> claimed;  // by a command earlier in the order
  for (CommandId id : kHotkeyRegistrationOrder) {
    const HotkeyBinding& binding = BindingOf(table, id);
    if (binding.key == 0) continue;
    const bool ours = std::find(claimed.begin(), claimed.end(), binding) != claimed.end();
    claimed.push_back(binding);
    // Quit asks first; a held key asks once instead of once per repeat.
    const UINT noRepeat = id == CommandId::Quit ? MOD_NOREPEAT : 0;
    if (RegisterHotKey(window, static_cast<int>(id), static_cast<UINT>(binding.mod) | noRepeat,
                       static_cast<UINT>(binding.key)))
      continue;
    RefusedHotkey entry{id, binding};
    entry.heldElsewhere = !ours && GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
    entry.refusal = RefusalOf(entry);
    refused.push_back(entry);
  }
  return refused;
}

void UnregisterHotkeys(HWND window) {
  for (int id = 0; id < kCommandCount; ++id) UnregisterHotKey(window, id);
}

}  // namespace plk
