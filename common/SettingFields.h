#pragma once
// The 45 settings config.xml stores, in the order a save writes them, with where each lives in
// the Settings record. The three fields not listed (CommandInterval, SleepTimerMinutes,
// SleepTimerAction) live only in memory.
#include <cstddef>

#include "common/Settings.h"

namespace plk {

enum class SettingKind { Bool, Int, Text };

struct SettingField {
  const char* key;  // element name under <settings>, equal to the field's name
  SettingKind kind;
  size_t offset;    // of the field within Settings
  int capacity;     // Text: units including the terminating zero
};

constexpr int kStoredSettingCount = 45;
extern const SettingField kStoredSettings[kStoredSettingCount];

bool& BoolField(Settings& settings, const SettingField& field);
int32_t& IntField(Settings& settings, const SettingField& field);
wchar_t* TextField(Settings& settings, const SettingField& field);
bool BoolField(const Settings& settings, const SettingField& field);
int32_t IntField(const Settings& settings, const SettingField& field);
const wchar_t* TextField(const Settings& settings, const SettingField& field);

}  // namespace plk
