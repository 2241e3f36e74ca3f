#pragma once
// The setting table: one row per field of Settings with every fact of it. Its key under
// <settings> (the field's name), its kind, its default, the range a number is brought into (by
// the settings tool's box, by the display, or by both, with the same numbers), and whether
// config.xml stores it; the stored rows come first, in the order a save writes them.
// SetDefaultSettings, the load and save of config.xml, the tool's number boxes and the display's
// ranges all read these rows.
//
// Adding a setting: its field in Settings (Settings.h), its row here, and its control on its page
// of the settings tool (prefs/). docs/contributing.md walks through one.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "common/Settings.h"

namespace plk {

enum class SettingKind { Bool, Int, Text };

// A closed range of numbers.
struct NumberRange {
  int32_t low;
  int32_t high;

  constexpr int32_t Clamp(int32_t value) const { return value < low ? low : value > high ? high : value; }
  // A box's value as GetDlgItemInt reads it without sign (0 for text that is not a number).
  constexpr int32_t Fit(uint32_t value) const {
    if (value > static_cast<uint32_t>(high)) return high;
    const int32_t number = static_cast<int32_t>(value);
    return number < low ? low : number;
  }
};

constexpr NumberRange kAnyNumber{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
constexpr NumberRange kPercentage{0, 100};

// Who brings a number into its range. The stored value itself stays as the file holds it.
enum class Clamp : uint8_t {
  None,            // used as it is
  Tool,            // the settings tool's box
  Display,         // the display, when it takes the settings
  ToolAndDisplay,  // both
};

enum class Stored : uint8_t { No, Yes };

struct SettingField {
  const char* key;  // element name under <settings>, equal to the field's name
  SettingKind kind;
  size_t offset;    // of the field within Settings
  int capacity;     // Text: units including the terminating zero
  int32_t defaultNumber;       // Bool (0 or 1) and Int
  const wchar_t* defaultText;  // Text
  NumberRange range;           // Int: kAnyNumber when it has none
  Clamp clamp;
  bool stored;      // false: lives only in memory, its default at every load
};

namespace setting_rows {

template <typename Field>
constexpr SettingField BoolRow(const char* key, size_t offset, bool value, Stored stored) {
  static_assert(std::is_same_v<Field, bool>, "a bool setting's field must be bool");
  return {key, SettingKind::Bool, offset, 0, value ? 1 : 0, nullptr, kAnyNumber, Clamp::None, stored == Stored::Yes};
}

template <typename Field>
constexpr SettingField IntRow(const char* key, size_t offset, int32_t value, NumberRange range, Clamp clamp,
                              Stored stored) {
  static_assert(std::is_same_v<Field, int32_t>, "a number setting's field must be int32_t");
  return {key, SettingKind::Int, offset, 0, value, nullptr, range, clamp, stored == Stored::Yes};
}

template <typename Field>
constexpr SettingField TextRow(const char* key, size_t offset, const wchar_t* value, Stored stored) {
  static_assert(std::is_array_v<Field> && std::is_same_v<std::remove_extent_t<Field>, wchar_t>,
                "a text setting's field must be a wchar_t array");
  return {key, SettingKind::Text, offset, static_cast<int>(std::extent_v<Field>), 0, value, kAnyNumber, Clamp::None,
          stored == Stored::Yes};
}

}  // namespace setting_rows

#define PLK_BOOL_SETTING(name, value, stored) \
  setting_rows::BoolRow<decltype(Settings::name)>(#name, offsetof(Settings, name), value, stored)
#define PLK_INT_SETTING(name, value, range, clamp, stored) \
  setting_rows::IntRow<decltype(Settings::name)>(#name, offsetof(Settings, name), value, range, clamp, stored)
#define PLK_TEXT_SETTING(name, value, stored) \
  setting_rows::TextRow<decltype(Settings::name)>(#name, offsetof(Settings, name), value, stored)

// The stored rows in the order a save writes them, then the ones kept in memory only.
//   field, default, [range, who brings it into range,] stored
inline constexpr SettingField kSettingRows[] = {
    PLK_BOOL_SETTING(PromptQuitiTunes, true, Stored::Yes),
    PLK_BOOL_SETTING(QuitiTunesOnExit, true, Stored::Yes),
    PLK_BOOL_SETTING(StartiTunesAtStart, true, Stored::Yes),
    PLK_BOOL_SETTING(StartWithWindows, false, Stored::Yes),
    PLK_INT_SETTING(AULevel, 1, kAnyNumber, Clamp::None, Stored::Yes),
    PLK_BOOL_SETTING(ShowInTray, true, Stored::Yes),
    PLK_TEXT_SETTING(iTunesTitle, L"%track% - %artist%", Stored::Yes),
    PLK_TEXT_SETTING(CSIFormat, L"Now Playing %artist% - %track% From The Album %album%", Stored::Yes),
    PLK_TEXT_SETTING(QuickPlaylist, L"Party Shuffle", Stored::Yes),
    PLK_INT_SETTING(InfoShowTime, 3000, (NumberRange{0, 10000}), Clamp::ToolAndDisplay, Stored::Yes),
    PLK_INT_SETTING(VolumeChangeInt, 5, (NumberRange{1, 25}), Clamp::Tool, Stored::Yes),
    PLK_BOOL_SETTING(VisualFeedback, true, Stored::Yes),
    PLK_BOOL_SETTING(ShowSplash, true, Stored::Yes),
    PLK_BOOL_SETTING(QuitWithiTunes, true, Stored::Yes),
    PLK_INT_SETTING(TagField, 0, (NumberRange{0, 1}), Clamp::None, Stored::Yes),  // brought into range on load
    PLK_BOOL_SETTING(OSDTopMost, true, Stored::Yes),
    PLK_INT_SETTING(OSDVert, 90, kPercentage, Clamp::ToolAndDisplay, Stored::Yes),
    PLK_INT_SETTING(OSDHoriz, 50, kPercentage, Clamp::ToolAndDisplay, Stored::Yes),
    PLK_INT_SETTING(OSDColorRef, 0, kAnyNumber, Clamp::None, Stored::Yes),
    PLK_INT_SETTING(OSDFontPoint, 16, (NumberRange{1, 72}), Clamp::Display, Stored::Yes),
    PLK_TEXT_SETTING(OSDFontFace, L"Trebuchet MS", Stored::Yes),
    PLK_INT_SETTING(OSDBkColorRef, 0x0040FF00, kAnyNumber, Clamp::None, Stored::Yes),
    PLK_TEXT_SETTING(OSDFormat, L"%track%\r\n%artist% - %album%\r\nRating: %rating%", Stored::Yes),
    PLK_INT_SETTING(OSDAlpha, 15, kPercentage, Clamp::ToolAndDisplay, Stored::Yes),
    PLK_BOOL_SETTING(OSDFadeEffects, true, Stored::Yes),
    PLK_BOOL_SETTING(OSDForceWidth, false, Stored::Yes),
    PLK_BOOL_SETTING(OSDUseMaxWidth, false, Stored::Yes),
    PLK_INT_SETTING(OSDMaxWidth, 750, (NumberRange{100, 2000}), Clamp::ToolAndDisplay, Stored::Yes),
    PLK_INT_SETTING(OSDBorderColor, 0x00FF0000, kAnyNumber, Clamp::None, Stored::Yes),
    PLK_INT_SETTING(OSDBorderSize, 2, (NumberRange{0, 10}), Clamp::ToolAndDisplay, Stored::Yes),
    PLK_INT_SETTING(OSDFontStyle, 0, kAnyNumber, Clamp::None, Stored::Yes),
    PLK_BOOL_SETTING(OSDOutlineMode, false, Stored::Yes),
    PLK_BOOL_SETTING(OSDUseBorder, true, Stored::Yes),
    PLK_INT_SETTING(OSDMonitor, 1, kAnyNumber, Clamp::None, Stored::Yes),
    PLK_INT_SETTING(OSDTextJustify, 1, (NumberRange{0, 2}), Clamp::Display, Stored::Yes),
    PLK_BOOL_SETTING(OSDAlwaysUp, false, Stored::Yes),
    PLK_BOOL_SETTING(OSDShowMissingTags, false, Stored::Yes),
    PLK_BOOL_SETTING(OSDShowArt, true, Stored::Yes),
    PLK_INT_SETTING(OSDArtScaleMax, 25, kPercentage, Clamp::ToolAndDisplay, Stored::Yes),
    PLK_INT_SETTING(OSDArtScaleMin, 70, kPercentage, Clamp::ToolAndDisplay, Stored::Yes),
    PLK_INT_SETTING(OSDArtConstSize, 200, (NumberRange{1, 500}), Clamp::ToolAndDisplay, Stored::Yes),
    PLK_INT_SETTING(OSDArtMode, 1, kAnyNumber, Clamp::None, Stored::Yes),
    PLK_BOOL_SETTING(TakeOverShortcuts, false, Stored::Yes),  // taken over only once the user says so
    PLK_BOOL_SETTING(OSDHideFullScreen, true, Stored::Yes),
    // A file from before other players were followed keeps following iTunes only; a new file
    // says Automatic (InstalledConfig.cpp).
    PLK_INT_SETTING(Player, 0, kAnyNumber, Clamp::None, Stored::Yes),
    PLK_INT_SETTING(CommandInterval, 150, kAnyNumber, Clamp::None, Stored::No),
    PLK_INT_SETTING(SleepTimerMinutes, 30, kAnyNumber, Clamp::None, Stored::No),
    PLK_INT_SETTING(SleepTimerAction, 0, kAnyNumber, Clamp::None, Stored::No),
};

#undef PLK_BOOL_SETTING
#undef PLK_INT_SETTING
#undef PLK_TEXT_SETTING

constexpr int kSettingCount = static_cast<int>(sizeof(kSettingRows) / sizeof(kSettingRows[0]));

namespace setting_rows {

constexpr bool SameKey(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

constexpr int StoredCount() {
  int count = 0;
  for (const SettingField& row : kSettingRows) count += row.stored ? 1 : 0;
  return count;
}

constexpr bool RowsSound() {
  bool memoryOnlySeen = false;
  for (int i = 0; i < kSettingCount; ++i) {
    const SettingField& row = kSettingRows[i];
    if (row.stored && memoryOnlySeen) return false;  // the stored rows first: their index is their place in the file
    memoryOnlySeen = memoryOnlySeen || !row.stored;
    if (row.kind == SettingKind::Text && !row.defaultText) return false;
    if (row.kind == SettingKind::Int && row.range.low > row.range.high) return false;
    if (row.kind == SettingKind::Int && row.range.Clamp(row.defaultNumber) != row.defaultNumber) return false;
    if (row.kind != SettingKind::Int && row.clamp != Clamp::None) return false;
    for (int j = 0; j < i; ++j)
      if (kSettingRows[j].offset == row.offset || SameKey(kSettingRows[j].key, row.key)) return false;
  }
  return true;
}

}  // namespace setting_rows

static_assert(setting_rows::RowsSound(),
              "setting rows: one per field, stored ones first, each default within its range");

// How many settings config.xml stores: the first rows of kSettingRows.
constexpr int kStoredSettingCount = setting_rows::StoredCount();

// The stored rows, in the order a save writes them.
struct StoredSettings {
  const SettingField* begin() const { return kSettingRows; }
  const SettingField* end() const { return kSettingRows + kStoredSettingCount; }
};
inline constexpr StoredSettings kStoredSettings{};

// The row of the field at this offset in Settings (offsetof(Settings, OSDVert)); a compile error
// when used in a constant expression for a field without a row.
constexpr const SettingField& SettingAt(size_t offset) {
  for (const SettingField& row : kSettingRows)
    if (row.offset == offset) return row;
  throw "no setting row at this offset";
}

bool& BoolField(Settings& settings, const SettingField& field);
int32_t& IntField(Settings& settings, const SettingField& field);
wchar_t* TextField(Settings& settings, const SettingField& field);
bool BoolField(const Settings& settings, const SettingField& field);
int32_t IntField(const Settings& settings, const SettingField& field);
const wchar_t* TextField(const Settings& settings, const SettingField& field);

}  // namespace plk
