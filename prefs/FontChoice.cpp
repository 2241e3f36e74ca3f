/*
 * Converts the display font between the settings' points and style flags and the chooser's pixel
 * height and attributes. FontChoiceOf and ApplyFontChoice are the two directions, and both take
 * the size through MulDivRounded, so they need the same pixelsPerInch for a size to come back
 * unchanged.
 */
#include "prefs/FontChoice.h"

#include <cstdlib>
#include <limits>

#include "common/Settings.h"

namespace plk {

int32_t MulDivRounded(int32_t number, int32_t numerator, int32_t denominator) {
  if (denominator == 0) return -1;
  const int64_t product = static_cast<int64_t>(number) * numerator;
  const bool negative = (product < 0) != (denominator < 0);
  // Half the denominator is added to the magnitude before the truncating division, and the sign
  // goes back on afterwards. For 10 points at 96 pixels per inch, (960 + 36) / 72 gives 13, so the
  // height is -13; back again, (936 + 48) / 96 gives 10.
  const int64_t magnitude = (std::llabs(product) + std::llabs(static_cast<int64_t>(denominator)) / 2) /
                            std::llabs(static_cast<int64_t>(denominator));
  const int64_t result = negative ? -magnitude : magnitude;
  if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min()) return -1;
  return static_cast<int32_t>(result);
}

int32_t FontHeightForPoints(int32_t points, int32_t pixelsPerInch) {
  return -MulDivRounded(points, pixelsPerInch, 72);
}

int32_t FontPointsForHeight(int32_t height, int32_t pixelsPerInch) {
  return -MulDivRounded(height, 72, pixelsPerInch);
}

FontChoice FontChoiceOf(const Settings& settings, int32_t pixelsPerInch) {
  FontChoice choice;
  choice.height = FontHeightForPoints(settings.OSDFontPoint, pixelsPerInch);
  choice.weight = (settings.OSDFontStyle & kFontBold) ? kBoldWeight : 0;
  choice.italic = (settings.OSDFontStyle & kFontItalic) != 0;
  choice.underline = (settings.OSDFontStyle & kFontUnderline) != 0;
  choice.strikeOut = (settings.OSDFontStyle & kFontStrikeOut) != 0;
  return choice;
}

void ApplyFontChoice(const FontChoice& choice, int32_t pixelsPerInch, Settings& settings) {
  settings.OSDFontPoint = FontPointsForHeight(choice.height, pixelsPerInch);
  settings.OSDFontStyle = (choice.weight == kBoldWeight ? kFontBold : 0) | (choice.italic ? kFontItalic : 0) |
                          (choice.underline ? kFontUnderline : 0) | (choice.strikeOut ? kFontStrikeOut : 0);
}

}  // namespace plk
