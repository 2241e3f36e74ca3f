#pragma once
// The volume of the session's app in Windows' mixer: the Core Audio session of its process on the
// default playback device. A packaged app, or one that plays no sound now, has none to change.
#include <cstdint>
#include <optional>
#include <string>

namespace plk {

struct AppVolume {
  int32_t percent = 0;
  bool muted = false;
};

// By `points` (of 100), unmuting first, kept within 0 to 100. Call on a thread in a COM apartment.
std::optional<AppVolume> ChangeAppVolume(const std::wstring& appId, int32_t points);
std::optional<AppVolume> ToggleAppMute(const std::wstring& appId);

}  // namespace plk
