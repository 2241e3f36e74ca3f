#include "common/TextEncoding.h"

#include <cstdint>

namespace plk {

namespace {

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendUtf16Le(std::string& out, uint32_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

// Reads one code point at text[i]; returns its length, or 0 when the sequence is malformed.
size_t DecodeUtf8(const std::string& text, size_t i, uint32_t& cp) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length;
  uint32_t min;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

FileEncoding DetectFileEncoding(const std::string& bytes, size_t& bomSize) {
  const auto at = [&](size_t k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : -1; };
  bomSize = 0;
  if (at(0) == 0xFF && at(1) == 0xFE) return bomSize = 2, FileEncoding::Utf16Le;
  if (at(0) == 0xFE && at(1) == 0xFF) return bomSize = 2, FileEncoding::Utf16Be;
  if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return bomSize = 3, FileEncoding::Utf8;
  // Without a mark, a '<' with a zero byte beside it still gives UTF-16 away.
  if (at(0) == '<' && at(1) == 0) return FileEncoding::Utf16Le;
  if (at(0) == 0 && at(1) == '<') return FileEncoding::Utf16Be;
  return FileEncoding::Utf8;
}

bool Utf16ToUtf8(const char* bytes, size_t size, bool bigEndian, std::string& utf8) {
  utf8.clear();
  if (size % 2 != 0) return false;
  utf8.reserve(size);
  const auto unitAt = [&](size_t i) -> uint32_t {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (size_t i = 0; i < size; i += 2) {
    uint32_t cp = unitAt(i);
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (i + 2 >= size) return false;
      const uint32_t low = unitAt(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    AppendUtf8(utf8, cp);
  }
  return true;
}

bool IsValidUtf8(const std::string& text) {
  uint32_t cp;
  for (size_t i = 0; i < text.size();) {
    const size_t length = DecodeUtf8(text, i, cp);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string Utf8ToUtf16Le(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size() * 2);
  uint32_t cp;
  for (size_t i = 0; i < utf8.size();) {
    size_t length = DecodeUtf8(utf8, i, cp);
    if (length == 0) cp = 0xFFFD, length = 1;
    i += length;
    if (cp >= 0x10000) {
      AppendUtf16Le(out, 0xD800 + ((cp - 0x10000) >> 10));
      AppendUtf16Le(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      AppendUtf16Le(out, cp);
    }
  }
  return out;
}

}  // namespace plk
