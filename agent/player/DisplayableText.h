#pragma once
// A track's text fields come from the player, and through it from any file a user has added:
// they are taken as text whatever they hold before they reach the display, the player's window
// title and the clipboard.
#include <cstddef>
#include <string>

namespace plk {

// A field longer than this is cut (and ends in an ellipsis): no display or title shows more.
constexpr size_t kMaxFieldLength = 1024;

// Control characters (C0, DEL and C1, line breaks and tabs included) become blanks, a surrogate
// that is not half of a pair becomes U+FFFD, and a text longer than kMaxFieldLength is cut to
// that length with U+2026 as its last character, never between the halves of a pair.
std::wstring DisplayableText(const std::wstring& text);

}  // namespace plk
