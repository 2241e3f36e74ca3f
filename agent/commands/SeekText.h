#pragma once
// What fast forward and rewind show: the new position and the track's length, as a clock, after
// the direction's mark: "» 1:23 / 4:56", "« 1:18 / 4:56". A track of an hour or more reads
// "1:02:03". Without a length (a stream, or the read failed) only the position is shown.
#include <cstdint>
#include <optional>
#include <string>

namespace plk {

// m:ss, or h:mm:ss from an hour on; a negative time reads as 0:00.
std::wstring ClockText(int32_t seconds);

std::wstring SeekText(bool forward, int32_t position, std::optional<int32_t> duration);

}  // namespace plk
