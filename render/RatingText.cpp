#include "render/RatingText.h"

namespace plk {

std::wstring HalfStarLabel(int32_t index) {
  if (index <= 0) return L"(none)";
  if (index > 10) index = 10;
  std::wstring text;
  for (int32_t star = 0; star < index / 2; ++star) {
    if (!text.empty()) text += L' ';
    text += L'*';
  }
  if (index % 2 != 0) {
    if (!text.empty()) text += L' ';
    text += L'\u00BD';
  }
  return text;
}

std::wstring RatingText(int32_t rating, bool showMissingTags) {
  if (rating <= 0) return showMissingTags ? L"(none)" : L"";
  // Ceiling of rating / 10 without overflowing near INT32_MAX.
  const int32_t halves = rating / 10 + (rating % 10 != 0 ? 1 : 0);
  return HalfStarLabel(halves);
}

}  // namespace plk
