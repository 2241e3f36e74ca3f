#pragma once
// Byte-level conversions for config.xml: the file is UTF-16LE on disk, the XML tree holds UTF-8.
#include <cstddef>
#include <string>

namespace plk {

// The encoding a file's first bytes announce, and how many bytes its byte-order mark takes.
enum class FileEncoding { Utf8, Utf16Le, Utf16Be };
FileEncoding DetectFileEncoding(const std::string& bytes, size_t& bomSize);

// Decodes UTF-16 (without its byte-order mark) to UTF-8; false on an odd byte count or a lone
// surrogate.
bool Utf16ToUtf8(const char* bytes, size_t size, bool bigEndian, std::string& utf8);

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(const std::string& text);

// Encodes UTF-8 as UTF-16LE bytes; a malformed sequence becomes U+FFFD.
std::string Utf8ToUtf16Le(const std::string& utf8);

}  // namespace plk
