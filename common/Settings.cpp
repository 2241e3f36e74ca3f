#include "common/Settings.h"

#include "common/FixedText.h"
#include "common/SettingFields.h"

namespace plk {

void SetDefaultSettings(Settings& s) {
  s = Settings{};
  for (const SettingField& field : kSettingRows) {
    switch (field.kind) {
      case SettingKind::Bool:
        BoolField(s, field) = field.defaultNumber != 0;
        break;
      case SettingKind::Int:
        IntField(s, field) = field.defaultNumber;
        break;
      case SettingKind::Text:
        CopyToField(field.defaultText, TextField(s, field), static_cast<size_t>(field.capacity));
        break;
    }
  }
}

}  // namespace plk
