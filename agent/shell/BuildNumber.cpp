#include "agent/shell/BuildNumber.h"

#include <algorithm>

#include "common/ConfigValue.h"

namespace plk {

int32_t BuildNumberOfAnswer(const char* answer, size_t size) {
  return ParseConfigInt(std::string(answer, std::min(size, kAnswerDigits)));
}

int32_t BuildNumberOfText(const std::wstring& rawVersion) {
  // Only ASCII digits, signs and blanks mean anything here; anything else ends the number.
  std::string text;
  for (wchar_t c : rawVersion) text += (c > 0 && c < 0x80) ? static_cast<char>(c) : '?';
  return ParseConfigInt(text);
}

}  // namespace plk
