#pragma once
// What every benchmark measures with: a millisecond clock, the time a piece of work takes, and
// the median of a run's samples.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace plk {

// Milliseconds on the performance counter, from an arbitrary start.
inline double NowMs() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / frequency;
}

template <typename F>
double TimeMs(F&& work) {
  const double start = NowMs();
  work();
  return NowMs() - start;
}

// The middle sample, or the mean of the two middle ones; 0 for a run without samples.
inline double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const size_t n = samples.size();
  return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// "median M (min A - max B)", for a figure with its range.
inline std::string MedianAndRange(const std::vector<double>& samples) {
  if (samples.empty()) return "no samples";
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
  char text[96];
  std::snprintf(text, sizeof text, "median %.2f (%.2f-%.2f)", Median(samples), *low, *high);
  return text;
}

}  // namespace plk
