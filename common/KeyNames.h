#pragma once
// The names the settings tool shows for keys, by virtual-key code.
#include <cstdint>
#include <string>

namespace plk {

constexpr int32_t kVkMediaNext = 176;       // VK_MEDIA_NEXT_TRACK
constexpr int32_t kVkMediaPlayPause = 179;  // VK_MEDIA_PLAY_PAUSE; the four media keys are 176 to 179

inline bool IsMediaKey(int32_t vk) { return vk >= kVkMediaNext && vk <= kVkMediaPlayPause; }

// Letters and digits by themselves, "Space", "F1" to "F24", the media keys, arrows, punctuation
// and keypad keys by their table names; empty for a key without a name.
std::wstring KeyName(int32_t vk);

}  // namespace plk
