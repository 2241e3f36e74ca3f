#include "common/FixedText.h"

namespace plk {

size_t CutLength(std::wstring_view text, size_t room) {
  if (text.size() <= room) return text.size();
  size_t length = room;
  if (length > 0 && IsHighSurrogate(text[length - 1])) --length;
  return length;
}

size_t CopyToField(std::wstring_view text, wchar_t* field, size_t capacity) {
  if (capacity == 0) return 0;
  const size_t length = CutLength(text, capacity - 1);
  text.copy(field, length);
  field[length] = L'\0';
  return length;
}

}  // namespace plk
