#include "render/ArtDimensions.h"

namespace plk {

namespace {

uint32_t Byte(const std::string& b, size_t at) { return static_cast<unsigned char>(b[at]); }
uint32_t Be16(const std::string& b, size_t at) { return Byte(b, at) << 8 | Byte(b, at + 1); }
uint32_t Le16(const std::string& b, size_t at) { return Byte(b, at) | Byte(b, at + 1) << 8; }
uint32_t Be32(const std::string& b, size_t at) { return Be16(b, at) << 16 | Be16(b, at + 2); }
uint32_t Le32(const std::string& b, size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }

bool Starts(const std::string& b, const char* magic, size_t length) { return b.compare(0, length, magic, length) == 0; }

bool Png(const std::string& b, ArtDimensions& size) {
  if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return false;
  size = {Be32(b, 16), Be32(b, 20)};
  return true;
}

bool Bmp(const std::string& b, ArtDimensions& size) {
  if (b.size() < 26) return false;
  if (Le32(b, 14) == 12) {  // the old core header: 16-bit sizes
    size = {Le16(b, 18), Le16(b, 20)};
    return true;
  }
  // A negative height is a picture stored top row first.
  const auto height = static_cast<int32_t>(Le32(b, 22));
  size = {static_cast<int32_t>(Le32(b, 18)), height < 0 ? -static_cast<int64_t>(height) : height};
  return true;
}

bool Gif(const std::string& b, ArtDimensions& size) {
  if (b.size() < 10) return false;
  size = {Le16(b, 6), Le16(b, 8)};
  return true;
}

// Walks the segments up to the first start-of-frame marker, which holds the size.
bool Jpeg(const std::string& b, ArtDimensions& size) {
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (Byte(b, at) != 0xFF) return false;
    const uint32_t marker = Byte(b, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    const uint32_t length = Be16(b, at + 2);
    if (length < 2) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return false;
      size = {Be16(b, at + 7), Be16(b, at + 5)};
      return true;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // the end, or the picture data, before any frame
    at += 2 + length;
  }
  return false;
}

}  // namespace

bool ReadArtDimensions(const std::string& head, ArtDimensions& size) {
  size = {};
  if (Starts(head, "\x89PNG\r\n\x1a\n", 8)) return Png(head, size);
  if (Starts(head, "\xFF\xD8", 2)) return Jpeg(head, size);
  if (Starts(head, "BM", 2)) return Bmp(head, size);
  if (Starts(head, "GIF87a", 6) || Starts(head, "GIF89a", 6)) return Gif(head, size);
  return false;
}

ArtDecodePlan PlanArtDecode(const ArtDimensions& size) {
  ArtDecodePlan plan;
  if (size.width <= 0 || size.height <= 0) return plan;
  if (ArtWithinBudget(size)) {
    plan.kind = ArtDecodePlan::Whole;
    plan.width = static_cast<int32_t>(size.width);
    plan.height = static_cast<int32_t>(size.height);
    return plan;
  }
  if (size.width > kMaxScaledArtPixels / size.height) return plan;
  // The longer side becomes kScaledArtSide, the shorter one in proportion (at least a pixel).
  const int64_t longer = size.width > size.height ? size.width : size.height;
  const auto scaled = [longer](int64_t side) {
    const int64_t s = (side * kScaledArtSide + longer / 2) / longer;
    return static_cast<int32_t>(s < 1 ? 1 : s);
  };
  plan.kind = ArtDecodePlan::Scaled;
  plan.width = scaled(size.width);
  plan.height = scaled(size.height);
  return plan;
}

}  // namespace plk
