#pragma once
// The display font as the font chooser sees it (a height in device pixels and style attributes)
// and as the settings keep it (points and style flags), with the conversions between the two.
#include <cstdint>

namespace plk {

struct Settings;

constexpr int32_t kFontBold = 1;
constexpr int32_t kFontItalic = 2;
constexpr int32_t kFontUnderline = 4;
constexpr int32_t kFontStrikeOut = 8;
constexpr int32_t kBoldWeight = 700;

// The system's MulDiv: number * numerator / denominator rounded to the nearest integer (halves
// away from zero); -1 when the denominator is 0 or the result does not fit.
int32_t MulDivRounded(int32_t number, int32_t numerator, int32_t denominator);

// The chooser's height for a size in points (negative: a character height) and back.
int32_t FontHeightForPoints(int32_t points, int32_t pixelsPerInch);
int32_t FontPointsForHeight(int32_t height, int32_t pixelsPerInch);

struct FontChoice {
  int32_t height = 0;
  int32_t weight = 0;  // 700 bold, 0 "don't care"
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

FontChoice FontChoiceOf(const Settings& settings, int32_t pixelsPerInch);
// Sets the size and style from a chosen font; the face is the caller's.
void ApplyFontChoice(const FontChoice& choice, int32_t pixelsPerInch, Settings& settings);

}  // namespace plk
