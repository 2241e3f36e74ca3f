/*
 * Converts between the raw attribute text of the tree and the integers and fixed-size wide fields
 * the program holds. A text is read through DecodeXmlText and then CopyTextToField, and saved
 * through FieldText and then EncodeXmlText.
 */
#include "common/ConfigValue.h"

#include <pugixml.hpp>

#include <cstring>
#include <limits>

#include "common/FixedText.h"

namespace plk {

namespace {

bool IsConfigSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

struct Reference {
  const char* text;
  char character;
};
constexpr Reference kReferences[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

}  // namespace

// Never fails: parsing stops at the first character that is not a digit, so "12px" gives 12 and an
// empty text gives 0.
int32_t ParseConfigInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsConfigSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // One more than the largest int32_t, so the magnitude of the smallest one fits. Clamping after
  // each digit keeps the int64_t from overflowing on long input: "-2147483648" comes out exact,
  // while "2147483648" is cut to 2147483647 below.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) magnitude = kLimit;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

std::string FormatConfigInt(int32_t value) { return std::to_string(value); }

std::string DecodeXmlText(const std::string& raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size();) {
    bool decoded = false;
    if (raw[i] == '&') {
      for (const Reference& ref : kReferences) {
        const size_t length = std::strlen(ref.text);
        if (raw.compare(i, length, ref.text) == 0) {
          out += ref.character;
          i += length;
          decoded = true;
          break;
        }
      }
    }
    // Other references, such as "&#65;", pass through unchanged. Decoded output is not scanned
    // again, so "&amp;lt;" becomes "&lt;" and not "<".
    if (!decoded) out += raw[i++];
  }
  return out;
}

std::string EncodeXmlText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const Reference* match = nullptr;
    for (const Reference& ref : kReferences) {
      if (ref.character == c) match = &ref;
    }
    if (match) {
      out += match->text;
    } else {
      out += c;
    }
  }
  return out;
}

void CopyTextToField(const std::string& utf8, wchar_t* field, int capacity) {
  if (capacity <= 0) return;
  CopyToField(pugi::as_wide(utf8.c_str()), field, static_cast<size_t>(capacity));
}

std::string FieldText(const wchar_t* field, int capacity) {
  // The capacity bounds the scan, so a field filled to its end without a terminator is not read
  // past it.
  size_t length = 0;
  while (length < static_cast<size_t>(capacity) && field[length] != L'\0') ++length;
  return pugi::as_utf8(std::wstring(field, length));
}

}  // namespace plk
