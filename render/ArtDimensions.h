#pragma once
// The size of a cover picture, read from its first bytes before anything is decoded: the player
// exports whatever picture a track holds, and a decoder takes width x height x 4 bytes whatever
// the file's own size.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plk {

// Covers up to this many pixels are decoded as they are (4096 x 4096 takes 64 MB).
constexpr int64_t kMaxArtPixels = 4096LL * 4096LL;

// A larger cover is decoded scaled, to at most kScaledArtSide on its longer side, through the
// system's codecs: where the codec scales while decoding (Windows' JPEG codec) it never holds
// the whole picture; where it does not (Wine's), it holds the whole frame once, at up to 4 bytes
// a pixel. So a cover is left out only above kMaxScaledArtPixels (8192 x 8192: 256 MB at most).
constexpr int64_t kMaxScaledArtPixels = 8192LL * 8192LL;
constexpr int32_t kScaledArtSide = 2048;

// How much of a file ReadArtDimensions may need: a JPEG's size can come after large metadata.
constexpr size_t kArtHeadBytes = 256 * 1024;

struct ArtDimensions {
  int64_t width = 0;
  int64_t height = 0;
};

// The width and height a PNG, JPEG, BMP or GIF file's header states, from the file's first
// bytes (up to kArtHeadBytes); false for anything else or a header cut short.
bool ReadArtDimensions(const std::string& head, ArtDimensions& size);

// Whether a picture of that size may be decoded: a size of its own, within kMaxArtPixels.
inline bool ArtWithinBudget(const ArtDimensions& size) {
  return size.width > 0 && size.height > 0 && size.width <= kMaxArtPixels / size.height;
}

// How a cover of that size is decoded: as it is, scaled to `width` x `height`, or not at all.
struct ArtDecodePlan {
  enum Kind { Whole, Scaled, LeftOut } kind = LeftOut;
  int32_t width = 0;   // Scaled: the size to decode to, the picture's proportions kept
  int32_t height = 0;
};

ArtDecodePlan PlanArtDecode(const ArtDimensions& size);

}  // namespace plk
