#pragma once
// Every user setting but the hotkeys. Field names are the configuration keys of config.xml; the
// three marked "not stored" live only in memory and are reset on every load of the settings.
// Booleans are one byte, integers and colours (COLORREF, 0x00BBGGRR) 32-bit signed, texts fixed
// arrays of UTF-16 units with their terminating zero.
// Each field's default, range and place in config.xml are its row in common/SettingFields.h.
#include <cstdint>

namespace plk {

constexpr int kOSDFontFaceCapacity = 32;
constexpr int kOSDFormatCapacity = 512;
constexpr int kITunesTitleCapacity = 64;
constexpr int kCSIFormatCapacity = 64;
constexpr int kQuickPlaylistCapacity = 64;

struct Settings {
  bool PromptQuitiTunes;    // ask before quitting iTunes when the agent exits
  bool QuitiTunesOnExit;    // quit iTunes when the agent exits
  bool StartiTunesAtStart;  // start iTunes when the agent starts
  bool StartWithWindows;    // mirrored into the Run key by the settings tool; the agent ignores it
  bool ShowInTray;          // notification-area icon
  bool VisualFeedback;      // master switch of the OSD and the input prompt
  bool ShowSplash;          // splash text at start-up
  bool QuitWithiTunes;      // end the agent when iTunes quits
  int32_t CommandInterval;  // ms a navigation command blocks further ones; not stored
  int32_t InfoShowTime;     // ms the OSD stays up
  int32_t VolumeChangeInt;  // volume points per step
  int32_t OSDVert;          // percent of the monitor, vertical position
  int32_t OSDHoriz;         // percent of the monitor, horizontal position
  int32_t SleepTimerMinutes;  // last chosen sleep-timer duration; not stored
  int32_t SleepTimerAction;   // last chosen sleep-timer action; not stored
  int32_t TagField;           // 0 Comment, 1 Grouping
  int32_t OSDColorRef;        // text colour
  int32_t OSDBkColorRef;      // background colour
  int32_t OSDBorderColor;     // border colour
  int32_t OSDBorderSize;      // pixels
  int32_t OSDFontPoint;       // points
  int32_t OSDFontStyle;       // 1 bold, 2 italic, 4 underline, 8 strike-out
  int32_t OSDMonitor;         // 1-based, in the system's enumeration order
  bool OSDTopMost;
  bool OSDShowMissingTags;
  bool OSDAlwaysUp;
  bool OSDOutlineMode;
  bool OSDShowArt;
  bool OSDForceWidth;
  bool OSDUseMaxWidth;
  bool OSDUseBorder;
  int32_t OSDMaxWidth;      // pixels
  bool OSDFadeEffects;
  int32_t OSDTextJustify;   // 0 left, 1 center, 2 right
  int32_t OSDArtScaleMin;   // art mode 1: lower bound is 100 minus this, in percent
  int32_t OSDArtScaleMax;   // art mode 1: upper bound is 100 plus this, in percent
  int32_t OSDArtConstSize;  // art mode 2: pixels
  int32_t OSDArtMode;       // 1 between two percentages, 2 fixed size, 3 text height
  int32_t OSDAlpha;         // transparency, percent
  wchar_t OSDFontFace[kOSDFontFaceCapacity];
  int32_t AULevel;          // 0 never check for a newer version, above 0 check
  wchar_t OSDFormat[kOSDFormatCapacity];        // OSD text template; lines separated by CR LF
  wchar_t iTunesTitle[kITunesTitleCapacity];    // iTunes window title template
  wchar_t CSIFormat[kCSIFormatCapacity];        // clipboard text template
  wchar_t QuickPlaylist[kQuickPlaylistCapacity];  // playlist of the quick-playlist command
  bool TakeOverShortcuts;   // take the combinations Windows itself holds with a keyboard hook
  bool OSDHideFullScreen;   // no automatic display and no prompt over a full-screen program
  int32_t Player;           // whose track is followed: PlayerChoice (PlayerChoice.h)
};

// Fills every field, the three that are not stored included, with its row's default.
void SetDefaultSettings(Settings& settings);

}  // namespace plk
