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

PromptKeyEffect Append(PromptItem* item, wchar_t c) {
  if (!Typable(item)) return PromptKeyEffect::None;
  item->text += c;
  return PromptKeyEffect::Redraw;
}

}  // namespace

PromptKeyEffect PromptKeyDown(PromptKeyState& s, uint32_t vk) {
  PromptItem* item = Current(s);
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
      if (!Steppable(item) || item->current <= item->min) return PromptKeyEffect::None;
      --item->current;
      return PromptKeyEffect::Redraw;
    case kVkRight:
      if (!Steppable(item) || item->current >= item->max) return PromptKeyEffect::None;
      ++item->current;
      return PromptKeyEffect::Redraw;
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
