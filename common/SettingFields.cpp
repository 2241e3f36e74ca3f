#include "common/SettingFields.h"

namespace plk {

namespace {

template <typename T>
T* At(Settings& settings, const SettingField& field) {
  return reinterpret_cast<T*>(reinterpret_cast<char*>(&settings) + field.offset);
}

template <typename T>
const T* At(const Settings& settings, const SettingField& field) {
  return reinterpret_cast<const T*>(reinterpret_cast<const char*>(&settings) + field.offset);
}

}  // namespace

bool& BoolField(Settings& settings, const SettingField& field) { return *At<bool>(settings, field); }
int32_t& IntField(Settings& settings, const SettingField& field) { return *At<int32_t>(settings, field); }
wchar_t* TextField(Settings& settings, const SettingField& field) { return At<wchar_t>(settings, field); }
bool BoolField(const Settings& settings, const SettingField& field) { return *At<bool>(settings, field); }
int32_t IntField(const Settings& settings, const SettingField& field) { return *At<int32_t>(settings, field); }
const wchar_t* TextField(const Settings& settings, const SettingField& field) {
  return At<wchar_t>(settings, field);
}

}  // namespace plk
