#pragma once
// The bar the volume commands show: "[", twenty cells, "]". Each "|" stands for five points of
// volume, rounded up: 50 fills ten cells, 3 fills one, 100 or more all twenty, 0 or less none.
#include <string>

namespace plk {

std::wstring VolumeBar(int volume);

// "Volume: " followed by the bar.
std::wstring VolumeText(int volume);

}  // namespace plk
