#include "agent/commands/RatingSteps.h"

#include "render/RatingText.h"

namespace plk {

int32_t RatingStepUp(int32_t rating) { return rating <= 90 ? rating + 10 : rating; }

int32_t RatingStepDown(int32_t rating) { return rating >= 10 ? rating - 10 : rating; }

int32_t RatingPromptIndex(int32_t rating) {
  // Out of range only if iTunes answered nonsense; the prompt still needs a valid option.
  const int32_t index = rating / 10;
  return index < 0 ? 0 : index > 10 ? 10 : index;
}

const std::vector<std::wstring>& RatingPromptOptions() {
  static const std::vector<std::wstring> options = [] {
    std::vector<std::wstring> labels;
    for (int32_t i = 0; i <= 10; ++i) labels.push_back(HalfStarLabel(i));
    return labels;
  }();
  return options;
}

}  // namespace plk
