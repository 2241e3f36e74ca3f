#include "render/DisplayLines.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(DisplayLines, EveryKindOfLineBreakEndsALineAndBlankLinesStay) {
  struct Case {
    const wchar_t* text;
    std::vector<std::wstring> lines;
  };
  const Case cases[] = {
      {L"", {L""}},
      {L"One", {L"One"}},
      {L"A\r\nB\r\nC", {L"A", L"B", L"C"}},
      {L"A\nB", {L"A", L"B"}},
      {L"A\rB", {L"A", L"B"}},
      {L"A\r\n\r\nB", {L"A", L"", L"B"}},
      {L"A\n\rB", {L"A", L"", L"B"}},  // LF then a lone CR: two breaks
      {L"A\r\n", {L"A", L""}},
      {L"\nA", {L"", L"A"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lines, SplitDisplayLines(c.text)) << c.text;
}

// Ten pixels a character, the ellipsis included.
double TenEach(const std::wstring& line) { return 10.0 * static_cast<double>(line.size()); }

TEST(DisplayLines, ALineThatDoesNotFitIsCutWithTheEllipsis) {
  struct Case {
    const wchar_t* line;
    double width;
    std::wstring fitted;
  };
  const std::wstring e(1, kEllipsis);
  const Case cases[] = {
      {L"Harbour Lights", 140, L"Harbour Lights"},  // exactly fits
      {L"Harbour Lights", 139, L"Harbour Ligh" + e},
      {L"Harbour Lights", 80, L"Harbour" + e},      // the blank before the ellipsis goes
      {L"Harbour Lights", 10, e},
      {L"Harbour Lights", 9, L""},                  // not even the ellipsis
      {L"", 0, L""},
      {L"Ab\xD83C\xDFB5" L"cd", 40, L"Ab" + e},    // the surrogate pair is not split
  };
  for (const Case& c : cases) {
    const std::wstring fitted = FitLineToWidth(c.line, c.width, TenEach);
    EXPECT_EQ(c.fitted, fitted) << c.line << " in " << c.width;
    EXPECT_LE(TenEach(fitted), std::max(0.0, c.width));
  }
}

TEST(DisplayLines, FittingTakesTheLongestStartThatFitsWhateverTheGlyphWidths) {
  // Wide capitals, narrow small letters: the search must still find the longest start.
  const auto proportional = [](const std::wstring& line) {
    double w = 0;
    for (const wchar_t c : line) w += c == kEllipsis ? 12 : (c >= L'A' && c <= L'Z') ? 20 : 7;
    return w;
  };
  const std::wstring line = L"WWWWiiiiiiiiiiWWWW";
  for (double width = 12; width < proportional(line); width += 3) {
    const std::wstring fitted = FitLineToWidth(line, width, proportional);
    ASSERT_FALSE(fitted.empty());
    EXPECT_LE(proportional(fitted), width);
    const size_t kept = fitted.size() - 1;
    EXPECT_GT(proportional(line.substr(0, kept + 1) + kEllipsis), width) << "a longer start fits in " << width;
  }
}

}  // namespace
}  // namespace plk
