#pragma once
#include <cstdint>
#include <string>

namespace plk {

// The temporary album-art file of the current track: "plk_art." and an extension by iTunes'
// artwork format (jpg, png, bmp; tmp for format 0; none for a format iTunes did not name).
std::wstring ArtFileName(int32_t format);

// The art file in a folder, with exactly one backslash between them.
std::wstring ArtFilePath(const std::wstring& folder, int32_t format);
// The cover of the next track, written ahead: "plk_next." and the same extension.
std::wstring PreparedArtFilePath(const std::wstring& folder, int32_t format);

}  // namespace plk
