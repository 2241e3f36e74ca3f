/*
 * Draws a square picture from a hash of a seed string and encodes it as BMP, PNG or JPEG bytes
 * without an image library. DrawArtwork gives each 8x8 block one colour, which is what lets
 * EncodeJpeg send a single DC value per component and block. The encoders append to a byte vector
 * in file order, using the big-endian helpers for PNG and JPEG fields and the little-endian ones
 * for BMP fields and deflate block lengths. EncodeArtwork is the entry that chooses among them.
 */
#include "tools/itunes-standin/ArtworkImage.h"

#include <algorithm>
#include <cmath>

namespace standin {

// There is no range check: x must be in 0 to width - 1 and y in 0 to height - 1.
uint32_t RgbImage::Pixel(int x, int y) const {
  const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

namespace {

void Put16be(std::vector<uint8_t>& o, unsigned v) {
  o.push_back(static_cast<uint8_t>(v >> 8));
  o.push_back(static_cast<uint8_t>(v));
}
void Put32be(std::vector<uint8_t>& o, uint32_t v) {
  Put16be(o, v >> 16);
  Put16be(o, v & 0xFFFF);
}
void Put16le(std::vector<uint8_t>& o, unsigned v) {
  o.push_back(static_cast<uint8_t>(v));
  o.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32le(std::vector<uint8_t>& o, uint32_t v) {
  Put16le(o, v & 0xFFFF);
  Put16le(o, v >> 16);
}

// The usual reflected CRC-32, bit by bit without a table. Inverting at both ends means that an
// earlier result can be passed as crc to continue over more data.
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1u) is all ones when the bit shifted out is 1 and zero otherwise, so the
    // polynomial is applied only for a 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The length field counts data alone, but the CRC covers type and data, so start is taken after
// the length is written. Empty data, as for IEND, still gets a CRC over its type.
void PngChunk(std::vector<uint8_t>& o, const char* type, const std::vector<uint8_t>& data) {
  Put32be(o, static_cast<uint32_t>(data.size()));
  size_t start = o.size();
  o.insert(o.end(), type, type + 4);
  o.insert(o.end(), data.begin(), data.end());
  Put32be(o, Crc32(&o[start], o.size() - start));
}

// Writes JPEG entropy-coded bits, stuffing a zero after every 0xFF byte.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  // Sends the lowest count bits of bits, highest first; a count of 0 sends nothing.
  void Put(uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      acc_ = static_cast<uint8_t>((acc_ << 1) | ((bits >> i) & 1));
      if (++n_ == 8) Flush();
    }
  }
  // Fills the last byte with ones, so a pending 101 becomes 10111111; a finished byte gets no
  // padding. It must run before anything else is appended to the vector, or the pending bits are
  // lost.
  void Finish() {
    while (n_ != 0) Put(1, 1);
  }

 private:
  void Flush() {
    out_.push_back(acc_);
    if (acc_ == 0xFF) out_.push_back(0);
    acc_ = 0;
    n_ = 0;
  }
  std::vector<uint8_t>& out_;
  uint8_t acc_ = 0;
  int n_ = 0;
};

// The DC difference table of the JPEG standard's typical luminance set: code lengths per length.
const uint8_t kDcBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

RgbImage DrawArtwork(const std::wstring& seed) {
  uint32_t h = 2166136261u;
  // FNV-1a, taking a whole wchar_t per step instead of a byte. The multiplication is meant to wrap
  // at 32 bits, and the same seed gives the same picture in every run.
  for (wchar_t c : seed) h = (h ^ static_cast<uint32_t>(c)) * 16777619u;
  auto channel = [&](int shift) { return static_cast<int>((h >> shift) & 0xFF); };
  int a[3] = {channel(0), channel(8), channel(16)};
  // The second colour inverts the first with its channels rotated: 10, 20, 30 gives 235, 225, 245.
  int b[3] = {255 - a[1], 255 - a[2], 255 - a[0]};

  RgbImage img;
  img.width = img.height = kArtworkSize;
  img.rgb.resize(static_cast<size_t>(kArtworkSize) * kArtworkSize * 3);
  const int blocks = kArtworkSize / 8;
  for (int y = 0; y < kArtworkSize; ++y) {
    for (int x = 0; x < kArtworkSize; ++x) {
      int bx = x / 8, by = y / 8;
      // Runs from 0 at the top left block to 1 at the bottom right: with 16 blocks a side, bx + by
      // goes from 0 to 30 and is divided by 30. Using block and not pixel coordinates keeps each
      // block one flat colour.
      double t = (bx + by) / (2.0 * (blocks - 1));
      double dx = bx - (blocks - 1) / 2.0, dy = by - (blocks - 1) / 2.0;
      // A disc of radius 4 blocks around the centre at 7.5, drawn in inverted colour. Block (4, 7)
      // is inside, at 12.5 against 16; block (3, 7) is outside, at 20.5.
      bool disc = dx * dx + dy * dy < (blocks / 4.0) * (blocks / 4.0);
      uint8_t* p = &img.rgb[(static_cast<size_t>(y) * kArtworkSize + x) * 3];
      for (int c = 0; c < 3; ++c) {
        int v = static_cast<int>(std::lround(a[c] + (b[c] - a[c]) * t));
        p[c] = static_cast<uint8_t>(disc ? 255 - v : v);
      }
    }
  }
  return img;
}

std::vector<uint8_t> EncodeBmp(const RgbImage& img) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16, while
  // a width of 128 needs 384 and takes no padding.
  const uint32_t stride = (static_cast<uint32_t>(img.width) * 3 + 3) & ~3u;
  const uint32_t pixels = stride * static_cast<uint32_t>(img.height);
  std::vector<uint8_t> o;
  o.push_back('B');
  o.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
  // pixels.
  Put32le(o, 54 + pixels);
  Put32le(o, 0);
  Put32le(o, 54);
  Put32le(o, 40);
  Put32le(o, static_cast<uint32_t>(img.width));
  Put32le(o, static_cast<uint32_t>(img.height));  // positive: bottom row first
  Put16le(o, 1);
  Put16le(o, 24);
  Put32le(o, 0);
  Put32le(o, pixels);
  Put32le(o, 2835);
  Put32le(o, 2835);
  Put32le(o, 0);
  Put32le(o, 0);
  for (int y = img.height - 1; y >= 0; --y) {
    size_t rowStart = o.size();
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = &img.rgb[(static_cast<size_t>(y) * img.width + x) * 3];
      // BMP stores blue first, the reverse of the image's order.
      o.push_back(p[2]);
      o.push_back(p[1]);
      o.push_back(p[0]);
    }
    o.resize(rowStart + stride, 0);
  }
  return o;
}

std::vector<uint8_t> EncodePng(const RgbImage& img) {
  std::vector<uint8_t> o = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Put32be(ihdr, static_cast<uint32_t>(img.width));
  Put32be(ihdr, static_cast<uint32_t>(img.height));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  PngChunk(o, "IHDR", ihdr);

  // Scanlines, each behind filter type 0, in a zlib stream of stored (uncompressed) blocks.
  std::vector<uint8_t> raw;
  for (int y = 0; y < img.height; ++y) {
    raw.push_back(0);
    auto row = img.rgb.begin() + static_cast<std::ptrdiff_t>(y) * img.width * 3;
    raw.insert(raw.end(), row, row + img.width * 3);
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  // A stored block's length has 16 bits, hence the limit of 65535. A 128x128 picture gives 128 *
  // 385 = 49280 bytes and fits in one block. The loop tests at the end so that even empty input
  // gets the final block a zlib stream needs.
  do {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    z.push_back(pos + n == raw.size() ? 1 : 0);
    Put16le(z, static_cast<unsigned>(n));
    // The complement of the length follows it, as deflate requires, for the decoder to check.
    Put16le(z, static_cast<unsigned>(~n & 0xFFFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
             raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
  } while (pos < raw.size());
  // Adler-32 runs over the raw scanlines, not over the blocks in z. Reducing at each step keeps
  // both sums within 16 bits, so they can be packed into one word.
  uint32_t s1 = 1, s2 = 0;
  for (uint8_t byte : raw) {
    s1 = (s1 + byte) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  Put32be(z, (s2 << 16) | s1);
  PngChunk(o, "IDAT", z);
  PngChunk(o, "IEND", {});
  return o;
}

std::vector<uint8_t> EncodeJpeg(const RgbImage& img) {
  std::vector<uint8_t> o = {0xFF, 0xD8};
  // JFIF header.
  o.insert(o.end(), {0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
  // One quantisation table: 8 for DC makes a block's DC value its level-shifted sample.
  o.insert(o.end(), {0xFF, 0xDB, 0, 67, 0x00, 8});
  o.insert(o.end(), 63, 1);
  // Frame: baseline, 8-bit, three components without subsampling, all on table 0.
  o.insert(o.end(), {0xFF, 0xC0, 0, 17, 8});
  Put16be(o, static_cast<unsigned>(img.height));
  Put16be(o, static_cast<unsigned>(img.width));
  o.insert(o.end(), {3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0});
  // Huffman tables: the DC table, and an AC table whose only symbol is end-of-block.
  o.insert(o.end(), {0xFF, 0xC4, 0, 2 + 17 + 12 + 17 + 1, 0x00});
  o.insert(o.end(), kDcBits, kDcBits + 16);
  for (uint8_t v = 0; v < 12; ++v) o.push_back(v);
  o.insert(o.end(), {0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00});
  o.insert(o.end(), {0xFF, 0xDA, 0, 12, 3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0});

  // Canonical codes of the DC table, by category.
  uint32_t codes[12];
  int lengths[12];
  {
    // Codes count up within a length and double on moving to the next. This gives category 0 the
    // code 00, categories 1 to 5 the codes 010 to 110, and category 6 the code 1110. It must agree
    // with the table written above, from which a decoder rebuilds the same codes.
    uint32_t code = 0;
    int k = 0;
    for (int len = 1; len <= 16; ++len) {
      for (int i = 0; i < kDcBits[len - 1]; ++i, ++k) {
        codes[k] = code++;
        lengths[k] = len;
      }
      code <<= 1;
    }
  }
  BitWriter bits(o);
  // Each component's DC is sent as the difference from its own value in the block before, starting
  // from 0.
  int previous[3] = {0, 0, 0};
  for (int by = 0; by < (img.height + 7) / 8; ++by) {
    for (int bx = 0; bx < (img.width + 7) / 8; ++bx) {
      double sum[3] = {0, 0, 0};
      int count = 0;
      // Blocks at the right and bottom edges average only the pixels that exist. The block counts
      // are rounded up, so each block holds at least one pixel and count is not 0.
      for (int y = by * 8; y < std::min(img.height, by * 8 + 8); ++y)
        for (int x = bx * 8; x < std::min(img.width, bx * 8 + 8); ++x, ++count)
          for (int c = 0; c < 3; ++c)
            sum[c] += img.rgb[(static_cast<size_t>(y) * img.width + x) * 3 + c];
      double r = sum[0] / count, g = sum[1] / count, b = sum[2] / count;
      double ycc[3] = {0.299 * r + 0.587 * g + 0.114 * b,
                       -0.168736 * r - 0.331264 * g + 0.5 * b + 128,
                       0.5 * r - 0.418688 * g - 0.081312 * b + 128};
      for (int c = 0; c < 3; ++c) {
        // The level shift puts dc in -128 to 127, so a difference is at most 255 in size and its
        // category at most 8, inside the 12 codes.
        int dc = std::clamp(static_cast<int>(std::lround(ycc[c])), 0, 255) - 128;
        int diff = dc - previous[c];
        previous[c] = dc;
        int magnitude = diff < 0 ? -diff : diff;
        int category = 0;
        while (magnitude >> category) ++category;
        bits.Put(codes[category], lengths[category]);
        // A negative difference is sent as diff + 2^category - 1: in category 2, -3 becomes 00 and
        // -2 becomes 01, while 2 and 3 stay 10 and 11. Category 0 means no change and has no extra
        // bits.
        if (category) bits.Put(static_cast<uint32_t>(diff < 0 ? diff + (1 << category) - 1 : diff), category);
        bits.Put(0, 1);  // end of block: no AC coefficients
      }
    }
  }
  bits.Finish();
  o.insert(o.end(), {0xFF, 0xD9});
  return o;
}

std::vector<uint8_t> EncodeArtwork(const RgbImage& image, int format) {
  switch (format) {
    case 0: return EncodePng(image);
    case 2: return EncodePng(image);
    case 3: return EncodeBmp(image);
    default: return EncodeJpeg(image);
  }
}

}  // namespace standin
