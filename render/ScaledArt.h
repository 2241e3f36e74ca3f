#pragma once
// Decodes a cover too large to decode as it is, straight to a smaller size, through the system's
// image codecs (WIC): the codec's own scaled decode where it has one (IWICBitmapSourceTransform,
// Windows' JPEG codec: an eighth of each side without ever holding the whole picture), then
// WIC's scaler (Fant) to the size asked for. Wine's codecs have no scaled decode: there the
// frame is decoded whole once, which ArtDimensions.h bounds.
#include <memory>
#include <string>

#include "common/win/GdiplusInclude.h"

namespace plk {

// A 32-bit premultiplied bitmap of `width` x `height`, or null when the file cannot be decoded.
std::unique_ptr<Gdiplus::Bitmap> DecodeArtScaled(const std::wstring& path, int32_t width, int32_t height);

}  // namespace plk
