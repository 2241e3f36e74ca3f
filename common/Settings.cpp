#include "common/Settings.h"

#include "common/FixedText.h"

namespace plk {

void SetDefaultSettings(Settings& s) {
  s = Settings{};
  s.PromptQuitiTunes = true;
  s.QuitiTunesOnExit = true;
  s.StartiTunesAtStart = true;
  s.StartWithWindows = false;
  s.ShowInTray = true;
  s.VisualFeedback = true;
  s.ShowSplash = true;
  s.QuitWithiTunes = true;
  s.CommandInterval = 150;
  s.InfoShowTime = 3000;
  s.VolumeChangeInt = 5;
  s.OSDVert = 90;
  s.OSDHoriz = 50;
  s.SleepTimerMinutes = 30;
  s.SleepTimerAction = 0;
  s.TagField = 0;
  s.OSDColorRef = 0;
  s.OSDBkColorRef = 0x0040FF00;
  s.OSDBorderColor = 0x00FF0000;
  s.OSDBorderSize = 2;
  s.OSDFontPoint = 16;
  s.OSDFontStyle = 0;
  s.OSDMonitor = 1;
  s.OSDTopMost = true;
  s.OSDShowMissingTags = false;
  s.OSDAlwaysUp = false;
  s.OSDOutlineMode = false;
  s.OSDShowArt = true;
  s.OSDForceWidth = false;
  s.OSDUseMaxWidth = false;
  s.OSDUseBorder = true;
  s.OSDMaxWidth = 750;
  s.OSDFadeEffects = true;
  s.OSDTextJustify = 1;
  s.OSDArtScaleMin = 70;
  s.OSDArtScaleMax = 25;
  s.OSDArtConstSize = 200;
  s.OSDArtMode = 1;
  s.OSDAlpha = 15;
  CopyToField(L"Trebuchet MS", s.OSDFontFace);
  s.AULevel = 1;
  CopyToField(L"%track%\r\n%artist% - %album%\r\nRating: %rating%", s.OSDFormat);
  CopyToField(L"%track% - %artist%", s.iTunesTitle);
  CopyToField(L"Now Playing %artist% - %track% From The Album %album%", s.CSIFormat);
  CopyToField(L"Party Shuffle", s.QuickPlaylist);
  s.TakeOverShortcuts = false;  // taken over only once the user says so
  s.OSDHideFullScreen = true;
  // A file from before other players were followed keeps following iTunes only; a new file
  // says Automatic (InstalledConfig.cpp).
  s.Player = 0;
}

}  // namespace plk
