#include "agent/commands/VolumeBar.h"

namespace plk {

std::wstring VolumeBar(int volume) {
  std::wstring bar = L"[";
  for (int i = 0; i < 20; ++i) bar += 5 * i < volume ? L'|' : L' ';
  bar += L']';
  return bar;
}

std::wstring VolumeText(int volume) { return L"Volume: " + VolumeBar(volume); }

}  // namespace plk
