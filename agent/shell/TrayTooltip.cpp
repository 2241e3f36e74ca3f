#include "agent/shell/TrayTooltip.h"

#include "common/FixedText.h"

namespace plk {

namespace {

constexpr size_t kMaxTooltipLength = kTrayTooltipCapacity - 1;
constexpr wchar_t kEllipsis = L'\u2026';

std::wstring Clean(const std::wstring& text) {
  std::wstring clean = text;
  for (wchar_t& c : clean)
    if (c < L' ' || c == 0x7F) c = L' ';
  return clean;
}

// At most `room` characters of the line; a cut line ends in the ellipsis and never in the first
// half of a surrogate pair.
std::wstring Fit(const std::wstring& line, size_t room) {
  if (line.size() <= room) return line;
  if (room == 0) return std::wstring();
  return line.substr(0, CutLength(line, room - 1)) + kEllipsis;
}

}  // namespace

std::wstring TrackTooltipLine(const std::wstring& name, const std::wstring& artist) {
  const std::wstring n = Clean(name);
  const std::wstring a = Clean(artist);
  if (n.empty()) return a;
  if (a.empty()) return n;
  return n + L" - " + a;
}

namespace {

std::wstring TooltipWith(std::wstring head, bool showTrack, const std::wstring& trackLine, int32_t sleepMinutesLeft);

}  // namespace

std::wstring TrayTooltipText(bool connected, const std::wstring& trackLine, int32_t sleepMinutesLeft) {
  return TooltipWith(connected ? L"Plektra\nConnected" : L"Plektra\nNot Connected", connected, trackLine, sleepMinutesLeft);
}

std::wstring SessionTooltipText(const std::wstring& app, const std::wstring& trackLine, int32_t sleepMinutesLeft) {
  return TooltipWith(L"Plektra\nPlaying in " + Fit(Clean(app), 64), true, trackLine, sleepMinutesLeft);
}

namespace {

std::wstring TooltipWith(std::wstring head, bool showTrack, const std::wstring& trackLine, int32_t sleepMinutesLeft) {
  std::wstring sleep;
  if (sleepMinutesLeft > 0)
    sleep = L"\nSleep timer: " + std::to_wstring(sleepMinutesLeft) + (sleepMinutesLeft == 1 ? L" minute left" : L" minutes left");
  std::wstring text = head;
  if (showTrack && !trackLine.empty()) {
    const size_t used = head.size() + 1 + sleep.size();
    if (used < kMaxTooltipLength) text += L"\n" + Fit(trackLine, kMaxTooltipLength - used);
  }
  text += sleep;
  return text;
}

}  // namespace

int32_t MinutesLeft(unsigned long long remainingMs, unsigned minuteMs) {
  if (minuteMs == 0) return 1;
  const unsigned long long minutes = (remainingMs + minuteMs / 2) / minuteMs;
  return minutes < 1 ? 1 : static_cast<int32_t>(minutes > 100000 ? 100000 : minutes);
}

}  // namespace plk
