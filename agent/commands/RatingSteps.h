#pragma once
// Ratings as the rating commands move them: iTunes keeps 0 to 100, 20 to a star; the commands
// step by half a star.
#include <cstdint>
#include <string>
#include <vector>

namespace plk {

// Half a star more, unless that would pass 100 (the rating is then written back unchanged).
int32_t RatingStepUp(int32_t rating);
// Half a star less, unless that would go below 0.
int32_t RatingStepDown(int32_t rating);

// The rating prompt's first choice for a rating: the half-star label at or below it (0 to 10).
int32_t RatingPromptIndex(int32_t rating);
// The rating prompt's eleven options: "(none)", "½", "*", … "* * * * *".
const std::vector<std::wstring>& RatingPromptOptions();

// The fixed rating of the RateZero to RateFive commands, by stars.
constexpr int32_t StarsRating(int32_t stars) { return stars * 20; }

}  // namespace plk
