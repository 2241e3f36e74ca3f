#include "render/ResampleArt.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace plk {

namespace {

// Keys' cubic convolution kernel with a = -0.5: exact at whole pixels, support 2.
double Cubic(double x) {
  x = std::fabs(x);
  if (x < 1) return (1.5 * x - 2.5) * x * x + 1;
  if (x < 2) return ((-0.5 * x + 2.5) * x - 4) * x + 2;
  return 0;
}

// Weights are fixed point: whole numbers of 1/16384.
constexpr int kWeightBits = 14;
constexpr int32_t kWeightOne = 1 << kWeightBits;
// Between the passes a channel keeps 7 bits of fraction; the second pass adds 14 more.
constexpr int kMidBits = 7;
constexpr int kFinalShift = 2 * kWeightBits - kMidBits;

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The source pixels and weights that make one target pixel along one axis.
struct Taps {
  int32_t first = 0;
  std::vector<int32_t> weights;
};

std::vector<Taps> MakeTaps(int32_t from, int32_t to) {
  const double scale = static_cast<double>(to) / from;
  const double stretch = std::min(scale, 1.0);  // shrinking widens the filter
  const double radius = 2 / stretch;
  std::vector<Taps> all(static_cast<size_t>(to));
  std::vector<double> exact;
  for (int32_t i = 0; i < to; ++i) {
    const double centre = (i + 0.5) / scale - 0.5;
    const auto lo = static_cast<int32_t>(std::floor(centre - radius)) + 1;
    const auto hi = static_cast<int32_t>(std::floor(centre + radius));
    exact.clear();
    double sum = 0;
    for (int32_t j = lo; j <= hi; ++j) {
      exact.push_back(Cubic((j - centre) * stretch));
      sum += exact.back();
    }
    // Taps beyond the edges take the edge pixel: their weight joins the edge tap's.
    const int32_t first = std::max(lo, 0), last = std::min(hi, from - 1);
    std::vector<double> folded(static_cast<size_t>(last - first + 1), 0.0);
    for (int32_t j = lo; j <= hi; ++j) folded[static_cast<size_t>(Clamp(j, first, last) - first)] += exact[static_cast<size_t>(j - lo)];
    Taps& t = all[static_cast<size_t>(i)];
    t.first = first;
    int32_t total = 0;
    size_t largest = 0;
    for (size_t k = 0; k < folded.size(); ++k) {
      t.weights.push_back(static_cast<int32_t>(std::lround(folded[k] / sum * kWeightOne)));
      total += t.weights.back();
      if (folded[k] > folded[largest]) largest = k;
    }
    // Rounding must not change the sum: one colour has to stay exactly that colour.
    t.weights[largest] += kWeightOne - total;
  }
  return all;
}

uint32_t FinalChannel(int32_t sum, int32_t limit) {
  const int32_t v = (sum + (1 << (kFinalShift - 1))) >> kFinalShift;
  return static_cast<uint32_t>(Clamp(v, 0, limit));
}

// Averages each k by k square of pixels into one (the last row and column of squares may be
// smaller). A cheap first step for a large reduction, which leaves the cubic filter little to do.
std::vector<uint32_t> AverageSquares(const ConstPixelBlock& from, int32_t k, int32_t& width, int32_t& height) {
  width = (from.width + k - 1) / k;
  height = (from.height + k - 1) / k;
  std::vector<uint32_t> out(static_cast<size_t>(width) * height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint32_t sum[4] = {0, 0, 0, 0}, n = 0;
      for (int32_t sy = y * k; sy < std::min((y + 1) * k, from.height); ++sy) {
        const uint32_t* row = from.pixels + static_cast<std::ptrdiff_t>(sy) * from.stride;
        for (int32_t sx = x * k; sx < std::min((x + 1) * k, from.width); ++sx, ++n) {
          const uint32_t p = row[sx];
          sum[0] += p >> 24;
          sum[1] += (p >> 16) & 0xFF;
          sum[2] += (p >> 8) & 0xFF;
          sum[3] += p & 0xFF;
        }
      }
      uint32_t c[4];
      for (int i = 0; i < 4; ++i) c[i] = (sum[i] + n / 2) / n;
      out[static_cast<size_t>(y) * width + x] = c[0] << 24 | c[1] << 16 | c[2] << 8 | c[3];
    }
  }
  return out;
}

void ResampleCubic(const ConstPixelBlock& from, const PixelBlock& to);

}  // namespace

void ResampleArt(const ConstPixelBlock& from, const PixelBlock& to) {
  // Shrinking by three or more: average whole squares first, so that the cubic step shrinks by
  // 1.5 to 3 and needs few taps.
  const double reduction = std::min(static_cast<double>(from.width) / to.width,
                                    static_cast<double>(from.height) / to.height);
  const auto k = static_cast<int32_t>(reduction / 1.5);
  if (k >= 2) {
    int32_t w = 0, h = 0;
    const std::vector<uint32_t> smaller = AverageSquares(from, k, w, h);
    ResampleCubic({smaller.data(), w, h, w}, to);
  } else {
    ResampleCubic(from, to);
  }
}

namespace {

void ResampleCubic(const ConstPixelBlock& from, const PixelBlock& to) {
  const std::vector<Taps> across = MakeTaps(from.width, to.width);
  const std::vector<Taps> down = MakeTaps(from.height, to.height);

  // Across first: every source row to the target width, four channels each.
  std::vector<int32_t> source(static_cast<size_t>(from.width) * 4);
  std::vector<int32_t> rows(static_cast<size_t>(from.height) * to.width * 4);
  for (int32_t y = 0; y < from.height; ++y) {
    const uint32_t* src = from.pixels + static_cast<std::ptrdiff_t>(y) * from.stride;
    for (int32_t x = 0; x < from.width; ++x) {
      const uint32_t p = src[x];
      int32_t* c = &source[static_cast<size_t>(x) * 4];
      c[0] = static_cast<int32_t>(p >> 24);
      c[1] = static_cast<int32_t>((p >> 16) & 0xFF);
      c[2] = static_cast<int32_t>((p >> 8) & 0xFF);
      c[3] = static_cast<int32_t>(p & 0xFF);
    }
    int32_t* out = &rows[static_cast<size_t>(y) * to.width * 4];
    for (int32_t x = 0; x < to.width; ++x) {
      const Taps& t = across[static_cast<size_t>(x)];
      int32_t c[4] = {0, 0, 0, 0};
      const int32_t* p = &source[static_cast<size_t>(t.first) * 4];
      for (const int32_t w : t.weights) {
        for (int i = 0; i < 4; ++i) c[i] += w * p[i];
        p += 4;
      }
      for (int i = 0; i < 4; ++i) out[static_cast<size_t>(x) * 4 + i] = c[i] >> (kWeightBits - kMidBits);
    }
  }

  // Then down each column. A cubic filter overshoots at hard edges: colour is kept within the
  // alpha, as premultiplied pixels must be.
  std::vector<int32_t> column(static_cast<size_t>(to.width) * 4);
  for (int32_t y = 0; y < to.height; ++y) {
    const Taps& t = down[static_cast<size_t>(y)];
    std::fill(column.begin(), column.end(), 0);
    for (size_t k = 0; k < t.weights.size(); ++k) {
      const int32_t* p = &rows[static_cast<size_t>(t.first + static_cast<int32_t>(k)) * to.width * 4];
      const int32_t w = t.weights[k];
      for (size_t i = 0; i < column.size(); ++i) column[i] += w * p[i];
    }
    uint32_t* dst = to.pixels + static_cast<std::ptrdiff_t>(y) * to.stride;
    for (int32_t x = 0; x < to.width; ++x) {
      const int32_t* c = &column[static_cast<size_t>(x) * 4];
      const uint32_t a = FinalChannel(c[0], 255);
      const auto limit = static_cast<int32_t>(a);
      dst[x] = (a << 24) | (FinalChannel(c[1], limit) << 16) | (FinalChannel(c[2], limit) << 8) | FinalChannel(c[3], limit);
    }
  }
}

}  // namespace
}  // namespace plk
