#include "agent/commands/SeekText.h"

#include <cwchar>

namespace plk {

std::wstring ClockText(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  const int32_t hours = seconds / 3600;
  const int32_t minutes = seconds / 60 % 60;
  const int32_t rest = seconds % 60;
  wchar_t text[24];
  if (hours > 0)
    swprintf(text, 24, L"%d:%02d:%02d", static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(rest));
  else
    swprintf(text, 24, L"%d:%02d", static_cast<int>(minutes), static_cast<int>(rest));
  return text;
}

std::wstring SeekText(bool forward, int32_t position, std::optional<int32_t> duration) {
  std::wstring text = forward ? L"\u00BB " : L"\u00AB ";
  text += ClockText(position);
  if (duration && *duration > 0) text += L" / " + ClockText(*duration);
  return text;
}

}  // namespace plk
