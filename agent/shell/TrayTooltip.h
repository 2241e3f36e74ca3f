#pragma once
// The tray icon's tooltip: "Plektra", the connection state, and while connected the playing track
// ("Name - Artist"); while the sleep timer runs, the minutes left. The shell keeps at most 127
// characters of a tooltip: the track line is cut to what is left, at a whole character, and ends
// in an ellipsis when cut.
#include <cstdint>
#include <string>

namespace plk {

constexpr size_t kTrayTooltipCapacity = 128;  // the shell's tooltip field, with its terminating zero

// "Name - Artist", or the one of them that is not empty; line breaks and other control
// characters of the track's fields read as blanks.
std::wstring TrackTooltipLine(const std::wstring& name, const std::wstring& artist);

// `sleepMinutesLeft` below 1: the sleep timer is not running.
std::wstring TrayTooltipText(bool connected, const std::wstring& trackLine, int32_t sleepMinutesLeft);

// While the media session is followed: "Plektra", "Playing in APP", the track line and the sleep
// timer's minutes, cut as above.
std::wstring SessionTooltipText(const std::wstring& app, const std::wstring& trackLine, int32_t sleepMinutesLeft);

// The whole minutes left of a countdown of `remainingMs`, to the nearest minute and at least 1
// (a timer firing a little early or late does not skip or repeat a minute).
int32_t MinutesLeft(unsigned long long remainingMs, unsigned minuteMs);

}  // namespace plk
