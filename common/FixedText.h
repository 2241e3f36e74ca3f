#pragma once
// Texts cut to fit a fixed room, such as the wide-character fields of the settings record, a
// LOGFONT's face name or the tray icon's tooltip: a cut never falls between the two halves of a
// surrogate pair, which would leave half a character behind.
#include <cstddef>
#include <string>
#include <string_view>

namespace plk {

constexpr bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// How many units of the text fit in `room` units: all of it when it fits, else at most `room`,
// one fewer when the last one kept would be the first half of a pair.
size_t CutLength(std::wstring_view text, size_t room);

// Copies the text into a field of `capacity` units, always terminated: cut to capacity - 1 units
// when longer, never inside a surrogate pair. Returns the units copied; a field without room
// (capacity 0) is left alone.
size_t CopyToField(std::wstring_view text, wchar_t* field, size_t capacity);

template <size_t N>
size_t CopyToField(std::wstring_view text, wchar_t (&field)[N]) {
  return CopyToField(text, field, N);
}

// A field's text as a string: up to its terminator, or all of it when a hand-edited record left none.
template <size_t N>
std::wstring FieldString(const wchar_t (&field)[N]) {
  const std::wstring_view text(field, N);
  return std::wstring(text.substr(0, text.find(L'\0')));
}

}  // namespace plk
