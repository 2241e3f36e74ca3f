#include "render/DisplayRanges.h"

#include "common/SettingFields.h"

namespace plk {

Settings WithinDisplayRanges(const Settings& settings) {
  Settings s = settings;
  for (const SettingField& field : kSettingRows) {
    if (field.clamp == Clamp::Display || field.clamp == Clamp::ToolAndDisplay)
      IntField(s, field) = field.range.Clamp(IntField(s, field));
  }
  s.OSDFontStyle &= 1 | 2 | 4 | 8;  // bold, italic, underline, strike-out
  return s;
}

}  // namespace plk
