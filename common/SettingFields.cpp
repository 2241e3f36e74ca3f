#include "common/SettingFields.h"

namespace plk {

#define STORED_BOOL(name) {#name, SettingKind::Bool, offsetof(Settings, name), 0}
#define STORED_INT(name) {#name, SettingKind::Int, offsetof(Settings, name), 0}
#define STORED_TEXT(name) {#name, SettingKind::Text, offsetof(Settings, name), \
                           static_cast<int>(sizeof(Settings::name) / sizeof(wchar_t))}

const SettingField kStoredSettings[kStoredSettingCount] = {
    STORED_BOOL(PromptQuitiTunes),
    STORED_BOOL(QuitiTunesOnExit),
    STORED_BOOL(StartiTunesAtStart),
    STORED_BOOL(StartWithWindows),
    STORED_INT(AULevel),
    STORED_BOOL(ShowInTray),
    STORED_TEXT(iTunesTitle),
    STORED_TEXT(CSIFormat),
    STORED_TEXT(QuickPlaylist),
    STORED_INT(InfoShowTime),
    STORED_INT(VolumeChangeInt),
    STORED_BOOL(VisualFeedback),
    STORED_BOOL(ShowSplash),
    STORED_BOOL(QuitWithiTunes),
    STORED_INT(TagField),
    STORED_BOOL(OSDTopMost),
    STORED_INT(OSDVert),
    STORED_INT(OSDHoriz),
    STORED_INT(OSDColorRef),
    STORED_INT(OSDFontPoint),
    STORED_TEXT(OSDFontFace),
    STORED_INT(OSDBkColorRef),
    STORED_TEXT(OSDFormat),
    STORED_INT(OSDAlpha),
    STORED_BOOL(OSDFadeEffects),
    STORED_BOOL(OSDForceWidth),
    STORED_BOOL(OSDUseMaxWidth),
    STORED_INT(OSDMaxWidth),
    STORED_INT(OSDBorderColor),
    STORED_INT(OSDBorderSize),
    STORED_INT(OSDFontStyle),
    STORED_BOOL(OSDOutlineMode),
    STORED_BOOL(OSDUseBorder),
    STORED_INT(OSDMonitor),
    STORED_INT(OSDTextJustify),
    STORED_BOOL(OSDAlwaysUp),
    STORED_BOOL(OSDShowMissingTags),
    STORED_BOOL(OSDShowArt),
    STORED_INT(OSDArtScaleMax),
    STORED_INT(OSDArtScaleMin),
    STORED_INT(OSDArtConstSize),
    STORED_INT(OSDArtMode),
    STORED_BOOL(TakeOverShortcuts),
    STORED_BOOL(OSDHideFullScreen),
    STORED_INT(Player),
};

#undef STORED_BOOL
#undef STORED_INT
#undef STORED_TEXT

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
