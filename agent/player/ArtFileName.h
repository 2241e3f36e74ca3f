#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace plk {

// The temporary album-art file of the current track: "plk_art." and an extension by iTunes'
// artwork format (jpg, png, bmp; tmp for format 0; none for a format iTunes did not name).
std::wstring ArtFileName(int32_t format);

// The art file in a folder, with exactly one backslash between them.
std::wstring ArtFilePath(const std::wstring& folder, int32_t format);

// The artwork format a picture file's first bytes show (1 JPEG, 2 PNG, 3 BMP); empty for any
// other content.
std::optional<int32_t> ArtFormatOfContent(const unsigned char* bytes, size_t size);

}  // namespace plk
