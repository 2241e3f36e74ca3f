#pragma once
// How values are spelled inside config.xml's attributes. The tree holds attribute values exactly
// as they stand in the file (UTF-8); these turn them into field values and back.
#include <cstdint>
#include <string>

namespace plk {

// White space skipped, an optional sign, then decimal digits up to the first other character;
// no digits gives 0. Values beyond the int32 range stop at its ends.
int32_t ParseConfigInt(const std::string& text);

std::string FormatConfigInt(int32_t value);

// Decodes "&amp;", "&lt;", "&gt;", "&quot;" and "&apos;"; every other character, a lone "&" and
// line breaks included, stays as it is.
std::string DecodeXmlText(const std::string& raw);

// Writes the five XML special characters as their references.
std::string EncodeXmlText(const std::string& text);

// Copies UTF-8 text into a fixed field of `capacity` units with its terminating zero, cutting it
// to capacity - 1 units (never inside a surrogate pair).
void CopyTextToField(const std::string& utf8, wchar_t* field, int capacity);

// The field's characters up to its terminating zero (or its capacity, if it lacks one), as UTF-8.
std::string FieldText(const wchar_t* field, int capacity);

}  // namespace plk
