#pragma once
#include <cstdint>
#include <string>

namespace plk {

// The half-star labels by index 0 to 10 (index times 10 is the rating): "(none)", "½", "*", …
// Indexes outside 0 to 10 are clamped.
std::wstring HalfStarLabel(int32_t index);

// The stars shown for a rating of 0 to 100: each started 10 points are half a star. An unrated
// track shows "(none)" only when missing tags are displayed.
std::wstring RatingText(int32_t rating, bool showMissingTags);

}  // namespace plk
