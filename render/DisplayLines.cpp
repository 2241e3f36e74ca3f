#include "render/DisplayLines.h"

#include "common/FixedText.h"

namespace plk {

namespace {

// The first `length` units of the line, not ending inside a surrogate pair, without trailing
// blanks, and the ellipsis.
std::wstring CutWithEllipsis(const std::wstring& line, size_t length) {
  if (length > 0 && length < line.size() && IsLowSurrogate(line[length])) --length;
  while (length > 0 && (line[length - 1] == L' ' || line[length - 1] == L'\t')) --length;
  return line.substr(0, length) + kEllipsis;
}

}  // namespace

std::vector<std::wstring> SplitDisplayLines(const std::wstring& text) {
  std::vector<std::wstring> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\r' || c == L'\n') {
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

std::wstring FitLineToWidth(const std::wstring& line, double maxWidth, const MeasureLineWidth& measure) {
  if (measure(line) <= maxWidth) return line;
  // The longest start that fits: widths grow with the length, so a binary search finds it.
  size_t fits = 0;  // a start known to fit (0: maybe not even the ellipsis alone)
  size_t tooLong = line.size();
  while (tooLong - fits > 1) {
    const size_t middle = fits + (tooLong - fits) / 2;
    if (measure(CutWithEllipsis(line, middle)) <= maxWidth)
      fits = middle;
    else
      tooLong = middle;
  }
  const std::wstring cut = CutWithEllipsis(line, fits);
  return measure(cut) <= maxWidth ? cut : std::wstring();
}

}  // namespace plk
