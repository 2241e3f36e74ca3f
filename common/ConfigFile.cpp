#include "common/ConfigFile.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/CommandTable.h"
#include "common/ConfigTree.h"
#include "common/ConfigValue.h"
#include "common/ConfigWriter.h"
#include "common/SettingFields.h"

namespace plk {

namespace {

// An attribute's value as the program means it, or false when the attribute is absent.
bool ReadValue(pugi::xml_node element, const char* name, std::string& value) {
  const pugi::xml_attribute attribute = FindAttribute(element, name);
  if (!attribute) return false;
  value = DecodeXmlText(attribute.value());
  return true;
}

void ReadNumber(pugi::xml_node element, const char* name, int32_t& number) {
  std::string value;
  if (ReadValue(element, name, value)) number = ParseConfigInt(value);
}

void ReadText(pugi::xml_node element, const char* name, wchar_t* field, int capacity) {
  std::string value;
  if (ReadValue(element, name, value)) CopyTextToField(value, field, capacity);
}

void ReadHotkeys(pugi::xml_node root, HotkeyTable& table) {
  const pugi::xml_node section = FindChild(root, "hotkeys");
  for (int slot = 0; slot < kCommandCount; ++slot) {
    const CommandInfo& command = CommandAtSlot(slot);
    HotkeyBinding binding = command.defaultBinding;
    const pugi::xml_node element = FindChild(section, command.configKey);
    ReadNumber(element, "mod", binding.mod);
    ReadNumber(element, "key", binding.key);
    table[slot] = binding;
  }
}

void ReadSettings(pugi::xml_node root, Settings& settings) {
  const pugi::xml_node section = FindChild(root, "settings");
  Settings loaded;
  SetDefaultSettings(loaded);
  for (const SettingField& field : kStoredSettings) {
    const pugi::xml_node element = FindChild(section, field.key);
    switch (field.kind) {
      case SettingKind::Bool: {
        int32_t number = BoolField(loaded, field) ? 1 : 0;
        ReadNumber(element, "value", number);
        BoolField(loaded, field) = number != 0;
        break;
      }
      case SettingKind::Int:
        ReadNumber(element, "value", IntField(loaded, field));
        break;
      case SettingKind::Text:
        ReadText(element, "value", TextField(loaded, field), field.capacity);
        break;
    }
  }
  // A hand-edited step outside the tool's range (its Miscellaneous page) would swap the volume
  // keys (a negative one) or jump to an end at one press: both programs bring it into that range.
  loaded.VolumeChangeInt = SettingAt(offsetof(Settings, VolumeChangeInt)).range.Clamp(loaded.VolumeChangeInt);
  // 0 Comment, 1 Grouping: the agent took any other value for Grouping and the settings tool for
  // Comment, so one save of the tool switched the field.
  loaded.TagField = SettingAt(offsetof(Settings, TagField)).range.Clamp(loaded.TagField);
  settings = loaded;
}

void StoreHotkeys(pugi::xml_node root, const HotkeyTable& table) {
  const pugi::xml_node section = FindOrAppendChild(root, "hotkeys");
  for (int slot : kHotkeySaveOrder) {
    const pugi::xml_node element = FindOrAppendChild(section, CommandAtSlot(slot).configKey);
    SetAttribute(element, "mod", FormatConfigInt(table[slot].mod));
    SetAttribute(element, "key", FormatConfigInt(table[slot].key));
  }
}

void StoreSetting(pugi::xml_node section, const Settings& settings, const SettingField& field) {
  std::string value;
  switch (field.kind) {
    case SettingKind::Bool:
      value = BoolField(settings, field) ? "1" : "0";
      break;
    case SettingKind::Int:
      value = FormatConfigInt(IntField(settings, field));
      break;
    case SettingKind::Text:
      value = EncodeXmlText(FieldText(TextField(settings, field), field.capacity));
      break;
  }
  SetAttribute(FindOrAppendChild(section, field.key), "value", value);
}

void StoreSettings(pugi::xml_node root, const Settings& settings,
                   const StartWithWindowsSaved& afterStartWithWindows) {
  const pugi::xml_node section = FindOrAppendChild(root, "settings");
  for (const SettingField& field : kStoredSettings) {
    StoreSetting(section, settings, field);
    if (field.offset == offsetof(Settings, StartWithWindows) && afterStartWithWindows)
      afterStartWithWindows(settings.StartWithWindows);
  }
}

void ReadVersion(pugi::xml_node root, const char* name, wchar_t* buffer, int capacity) {
  if (!buffer) return;
  buffer[0] = L'\0';
  ReadText(root, name, buffer, capacity);
}

}  // namespace

ConfigStatus LoadConfig(const std::wstring& path, HotkeyTable* hotkeys, Settings* settings) {
  ConfigTree tree;
  const ConfigStatus status = OpenConfigTree(path, tree);
  if (!status.ok()) return status;
  if (hotkeys) ReadHotkeys(tree.root(), *hotkeys);
  if (settings) ReadSettings(tree.root(), *settings);
  return status;
}

ConfigStatus ReadVersionInfo(const std::wstring& path, wchar_t raw[kRawVersionCapacity],
                             wchar_t pretty[kPrettyVersionCapacity]) {
  ConfigTree tree;
  const ConfigStatus status = OpenConfigTree(path, tree);
  if (!status.ok()) return status;
  ReadVersion(tree.root(), "rawversion", raw, kRawVersionCapacity);
  ReadVersion(tree.root(), "prettyversion", pretty, kPrettyVersionCapacity);
  return status;
}

SaveResult SaveConfig(const std::wstring& path, const HotkeyTable& hotkeys, const Settings& settings,
                      const StartWithWindowsSaved& afterStartWithWindows) {
  SaveResult result;
  ConfigTree tree;
  result.status = OpenConfigTree(path, tree);
  if (!result.status.ok()) return result;
  StoreHotkeys(tree.root(), hotkeys);
  StoreSettings(tree.root(), settings, afterStartWithWindows);
  result.written = WriteConfigTree(path, tree, &result.writeError);
  if (result.written) result.writeError = 0;
  return result;
}

bool StoresSetting(const std::wstring& path, const char* key) {
  ConfigTree tree;
  if (!OpenConfigTree(path, tree).ok()) return false;
  return !FindAttribute(FindChild(FindChild(tree.root(), "settings"), key), "value").empty();
}

SaveResult SaveSetting(const std::wstring& path, const Settings& settings, const char* key) {
  SaveResult result;
  const SettingField* field = nullptr;
  for (const SettingField& stored : kStoredSettings)
    if (std::string(stored.key) == key) field = &stored;
  if (!field) return result;
  ConfigTree tree;
  result.status = OpenConfigTree(path, tree);
  if (!result.status.ok()) return result;
  StoreSetting(FindOrAppendChild(tree.root(), "settings"), settings, *field);
  result.written = WriteConfigTree(path, tree, &result.writeError);
  if (result.written) result.writeError = 0;
  return result;
}

}  // namespace plk
