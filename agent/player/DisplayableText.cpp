/*
 * Copies the text one character at a time, taking a surrogate pair as one, and replaces what
 * cannot be shown until the text or the room ends.
 */
#include "agent/player/DisplayableText.h"

#include "common/FixedText.h"

namespace plk {

namespace {

bool IsControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::wstring DisplayableText(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size() < kMaxFieldLength ? text.size() : kMaxFieldLength);
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    const bool pair = IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
    const size_t units = pair ? 2 : 1;
    // Room for this character and, when more follows, the ellipsis.
    const bool last = i + units == text.size();
    // With 1024 units all fit; with 1025 the 1024th gives way to the ellipsis. A pair that would
    // end there is dropped whole, leaving 1023.
    if (out.size() + units > kMaxFieldLength - (last ? 0 : 1)) {
      out += L'\u2026';
      break;
    }
    if (pair) {
      out += c;
      out += text[++i];
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      out += L'\uFFFD';
    } else {
      out += IsControl(c) ? L' ' : c;
    }
  }
  return out;
}

}  // namespace plk
