#include "agent/osd/PromptKeys.h"

namespace plk {

std::wstring PromptDisplayForm(const PromptItem& item) {
  switch (item.kind) {
    case kPromptNumber:
      return L"\u00AB " + std::to_wstring(item.current) + L" \u00BB";
    case kPromptChoice: {
      const bool valid = item.options && item.current >= 0 && item.current <= item.max;
      return L"\u00AB " + (valid ? item.options[item.current] : std::wstring()) + L" \u00BB";
    }
    default:
      return item.text;
  }
}

namespace {

PromptItem* Current(PromptKeyState& s) {
  if (!s.items || s.selection < 0 || s.selection >= s.itemCount) return nullptr;
  return &s.items[s.selection];
}

bool Steppable(const PromptItem* item) {
  return item && (item->kind == kPromptNumber || item->kind == kPromptChoice);
}

bool Typable(const PromptItem* item) { return item && item->kind == kPromptText; }

// Moves a number or choice by `step` within its bounds.
PromptKeyEffect Step(PromptItem* item, int32_t step) {
  if (!Steppable(item)) return PromptKeyEffect::None;
  int32_t next = item->current + step;
  if (next > item->max) next = item->max;
  if (next < item->min) next = item->min;
  if (next == item->current) return PromptKeyEffect::None;
  item->current = next;
  return PromptKeyEffect::Redraw;
}

int32_t DigitOf(uint32_t vk) {
  if (vk >= '0' && vk <= '9') return static_cast<int32_t>(vk - '0');
  if (vk >= kVkNumpad0 && vk <= kVkNumpad9) return static_cast<int32_t>(vk - kVkNumpad0);
  return -1;
}

// A digit typed into a number line extends the number being typed; one that would take it past
// the largest value starts a new number with itself. The line shows the number brought into its
// bounds, so "0" on a line from 1 reads 1 until the next digit.
PromptKeyEffect TypeDigit(PromptKeyState& s, PromptItem* item, int32_t digit) {
  int32_t typed = s.typedNumber < 0 ? digit : s.typedNumber * 10 + digit;
  if (typed > item->max) typed = digit;
  s.typedNumber = typed;
  const int32_t shown = typed < item->min ? item->min : typed > item->max ? item->max : typed;
  if (shown == item->current) return PromptKeyEffect::None;
  item->current = shown;
  return PromptKeyEffect::Redraw;
}

PromptKeyEffect Append(PromptItem* item, wchar_t c) {
  if (!Typable(item)) return PromptKeyEffect::None;
  item->text += c;
  return PromptKeyEffect::Redraw;
}

}  // namespace

PromptKeyEffect PromptKeyDown(PromptKeyState& s, uint32_t vk) {
  PromptItem* item = Current(s);
  const int32_t digit = DigitOf(vk);
  if (item && item->kind == kPromptNumber && digit >= 0) return TypeDigit(s, item, digit);
  if (vk != kVkShift) s.typedNumber = -1;
  switch (vk) {
    case kVkDown:
      if (s.selection + 1 >= s.itemCount) return PromptKeyEffect::None;
      ++s.selection;
      return PromptKeyEffect::Redraw;
    case kVkUp:
      if (s.selection <= 0) return PromptKeyEffect::None;
      --s.selection;
      return PromptKeyEffect::Redraw;
    case kVkLeft:
      return Step(item, -1);
    case kVkRight:
      return Step(item, 1);
    case kVkPrior:
      return item && item->kind == kPromptNumber ? Step(item, kPromptNumberPage) : PromptKeyEffect::None;
    case kVkNext:
      return item && item->kind == kPromptNumber ? Step(item, -kPromptNumberPage) : PromptKeyEffect::None;
    case kVkSpace:
      return Append(item, L'_');
    case kVkBack:
      if (!Typable(item)) return PromptKeyEffect::None;
      if (!item->text.empty()) item->text.pop_back();
      return PromptKeyEffect::Redraw;
    case kVkShift:
      s.shiftDown = true;
      return PromptKeyEffect::None;
    case kVkEscape:
      s.selection = -1;
      return PromptKeyEffect::Cancel;
    case kVkReturn:
      if (!item || item->kind == kPromptInert) return PromptKeyEffect::None;
      return PromptKeyEffect::Accept;
    default:
      break;
  }
  if (vk >= 'A' && vk <= 'Z')
    return Append(item, static_cast<wchar_t>(s.shiftDown ? vk : vk - 'A' + 'a'));
  if (vk >= '0' && vk <= '9') return Append(item, static_cast<wchar_t>(vk));
  return PromptKeyEffect::None;
}

void PromptKeyUp(PromptKeyState& s, uint32_t vk) {
  if (vk == kVkShift) s.shiftDown = false;
}

}  // namespace plk
