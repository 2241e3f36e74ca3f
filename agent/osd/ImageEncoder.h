#pragma once
// GDI+'s encoder for an image format, by MIME type ("image/png", "image/jpeg"), for writing
// pictures to files.
#include <windows.h>

namespace plk {

// False when GDI+ has no encoder for that type; GDI+ must be started.
bool ImageEncoder(const wchar_t* mimeType, CLSID& clsid);

}  // namespace plk
