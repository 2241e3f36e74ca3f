#pragma once
// Album pictures the stand-in writes for SaveArtworkToFile: a picture drawn from a seed (the
// album's name) and encoded as real JPEG, PNG or BMP bytes. The picture is made of 8x8 blocks of
// one colour each, which the small baseline JPEG encoder reproduces exactly.
#include <cstdint>
#include <string>
#include <vector>

namespace standin {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // top row first, 3 bytes a pixel
  uint32_t Pixel(int x, int y) const;  // 0xRRGGBB
};

constexpr int kArtworkSize = 128;

RgbImage DrawArtwork(const std::wstring& seed);

std::vector<uint8_t> EncodeBmp(const RgbImage& image);
std::vector<uint8_t> EncodePng(const RgbImage& image);
std::vector<uint8_t> EncodeJpeg(const RgbImage& image);  // each 8x8 block taken as its mean colour

// The bytes written for an artwork of the given format: 1 JPEG, 2 PNG, 3 BMP; a format of 0
// (none named) gets PNG bytes and any other value JPEG bytes.
std::vector<uint8_t> EncodeArtwork(const RgbImage& image, int format);

}  // namespace standin
