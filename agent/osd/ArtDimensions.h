#pragma once
// The size of a cover picture, read from its first bytes before anything is decoded: the player
// exports whatever picture a track holds, and a decoder takes width x height x 4 bytes whatever
// the file's own size.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plk {

// Covers up to this many pixels are decoded (4096 x 4096 takes 64 MB); a larger one is left out.
constexpr int64_t kMaxArtPixels = 4096LL * 4096LL;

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

}  // namespace plk
