#include <gtest/gtest.h>

#include <filesystem>

#include "common/CommandTable.h"
#include "common/ConfigFile.h"
#include "common/FileBytes.h"
#include "common/TextEncoding.h"
#include "tests/common/ConfigFixture.h"

namespace plk {
namespace {

using test::AsUtf16File;
using test::Fixture;

class ConfigFileTest : public testing::Test {
 protected:
  void Place(const std::string& bytes) { test::WriteBytes(path_, bytes); }
  void PlaceXml(const std::string& utf8) { Place(AsUtf16File(utf8)); }
  std::string Saved() const { return test::ReadBytes(path_); }

  ConfigStatus Load() { return LoadConfig(path_, &hotkeys_, &settings_); }
  SaveResult Save() { return SaveConfig(path_, hotkeys_, settings_); }

  static Settings Defaults() {
    Settings s;
    SetDefaultSettings(s);
    return s;
  }
  static HotkeyTable DefaultHotkeys() {
    HotkeyTable t;
    SetDefaultHotkeys(t);
    return t;
  }

  test::ScratchFolder folder_;
  std::wstring path_ = folder_.File(L"config.xml");
  HotkeyTable hotkeys_{};
  Settings settings_{};
};

void ExpectSameHotkeys(const HotkeyTable& expected, const HotkeyTable& actual) {
  for (int slot = 0; slot < kCommandCount; ++slot) {
    EXPECT_EQ(expected[slot], actual[slot]) << CommandAtSlot(slot).configKey;
  }
}

TEST_F(ConfigFileTest, FilesWithoutValuesLoadAsDefaults) {
  const std::string files[] = {
      Fixture("minimal.xml"),
      "<plk/>",  // no sections at all
      "<plk><Hotkeys><Unrelated/></Hotkeys><SETTINGS></SETTINGS></plk>",
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    PlaceXml(file);
    settings_.SleepTimerMinutes = 5;  // a remembered sleep-timer choice is forgotten on load
    settings_.SleepTimerAction = 2;
    ASSERT_TRUE(Load().ok());
    ExpectSameHotkeys(DefaultHotkeys(), hotkeys_);
    test::ExpectSameSettings(Defaults(), settings_);
  }
}

TEST_F(ConfigFileTest, HotkeyAttributesFallBackIndependently) {
  PlaceXml(std::string("<plk><hotkeys>") +
           "<PlayPause key=\"65\"/>"                      // key only: default mod
           "<NextTrack mod=\"3\"/>"                       // mod only: default key
           "<showcurrent MOD=\"1\" Key=\"77\"/>"          // names in any case
           "<Quit mod=\"\" key=\"\"/>"                    // present but empty: 0
           "<RateOne mod=\"2\" key=\"70\"/><RateOne mod=\"4\" key=\"71\"/>"  // first match wins
           "<RateTwo key=\"72\" key=\"73\" mod=\"x\"/>"
           "<Tag mod=\"8\" key=\"84\"/>"
           "</hotkeys><hotkeys><Rewind mod=\"1\" key=\"1\"/></hotkeys></plk>");
  ASSERT_TRUE(Load().ok());
  EXPECT_EQ((HotkeyBinding{65, 8}), BindingOf(hotkeys_, CommandId::PlayPause));
  EXPECT_EQ((HotkeyBinding{39, 3}), BindingOf(hotkeys_, CommandId::NextTrack));
  EXPECT_EQ((HotkeyBinding{77, 1}), BindingOf(hotkeys_, CommandId::ShowCurrent));
  EXPECT_EQ((HotkeyBinding{0, 0}), BindingOf(hotkeys_, CommandId::Quit));
  EXPECT_EQ((HotkeyBinding{70, 2}), BindingOf(hotkeys_, CommandId::RateOne));
  EXPECT_EQ((HotkeyBinding{72, 0}), BindingOf(hotkeys_, CommandId::RateTwo));
  EXPECT_EQ((HotkeyBinding{84, 8}), BindingOf(hotkeys_, CommandId::Tag));
  EXPECT_EQ((HotkeyBinding{37, 12}), BindingOf(hotkeys_, CommandId::Rewind));  // second section unread
}

TEST_F(ConfigFileTest, SettingValuesAreReadByKind) {
  PlaceXml(std::string("<plk><settings>") +
           "<OSDAlpha value=\"40abc\"/>"
           "<OSDVert value=\"abc\"/>"
           "<OSDHoriz value=\"\"/>"
           "<OSDMonitor/>"                     // no value: default
           "<OSDBorderColor value=\" -16\"/>"
           "<ShowInTray value=\"\"/>"
           "<OSDOutlineMode value=\"7\"/>"
           "<osdtopmost VALUE=\"0\"/>"
           "<iTunesTitle value=\"\"/>"
           "<CSIFormat value=\"&lt;b&gt; &amp; &quot;q&quot; &apos;s&apos; &#38;\"/>"
           "<OSDFormat value=\"one\r\ntwo\r\n\"/>"
           "<OSDFontFace value=\"A face name far longer than thirty-one characters\"/>"
           "<CommandInterval value=\"10\"/><SleepTimerMinutes value=\"10\"/>"  // never stored
           "</settings></plk>");
  ASSERT_TRUE(Load().ok());
  EXPECT_EQ(40, settings_.OSDAlpha);
  EXPECT_EQ(0, settings_.OSDVert);
  EXPECT_EQ(0, settings_.OSDHoriz);
  EXPECT_EQ(1, settings_.OSDMonitor);
  EXPECT_EQ(-16, settings_.OSDBorderColor);
  EXPECT_FALSE(settings_.ShowInTray);
  EXPECT_TRUE(settings_.OSDOutlineMode);
  EXPECT_FALSE(settings_.OSDTopMost);
  EXPECT_EQ(L"", std::wstring(settings_.iTunesTitle));
  EXPECT_EQ(L"<b> & \"q\" 's' &#38;", std::wstring(settings_.CSIFormat));
  EXPECT_EQ(L"one\r\ntwo\r\n", std::wstring(settings_.OSDFormat));
  EXPECT_EQ(L"A face name far longer than thi", std::wstring(settings_.OSDFontFace));
  EXPECT_EQ(150, settings_.CommandInterval);
  EXPECT_EQ(30, settings_.SleepTimerMinutes);
}

TEST_F(ConfigFileTest, HandEditedNumbersWithoutAnotherGuardAreBroughtIntoRange) {
  // A negative volume step would swap the volume keys, a huge one jump to an end at one press; a
  // tag field other than 0 or 1 meant Grouping to the agent and Comment to the settings tool.
  const struct {
    const char* key;
    const char* stored;
    int32_t loaded;
    int32_t Settings::*field;
  } cases[] = {
      {"VolumeChangeInt", "-5", 1, &Settings::VolumeChangeInt},
      {"VolumeChangeInt", "0", 1, &Settings::VolumeChangeInt},
      {"VolumeChangeInt", "7", 7, &Settings::VolumeChangeInt},
      {"VolumeChangeInt", "25", 25, &Settings::VolumeChangeInt},
      {"VolumeChangeInt", "26", 25, &Settings::VolumeChangeInt},
      {"VolumeChangeInt", "2147483647", 25, &Settings::VolumeChangeInt},
      {"TagField", "-1", 0, &Settings::TagField},
      {"TagField", "1", 1, &Settings::TagField},
      {"TagField", "2", 1, &Settings::TagField},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    PlaceXml(std::string("<plk><settings><") + c.key + " value=\"" + c.stored + "\"/></settings></plk>");
    ASSERT_TRUE(Load().ok());
    EXPECT_EQ(c.loaded, settings_.*c.field);
  }
}

TEST_F(ConfigFileTest, FileLargerThanTheBoundIsRefusedUnreadAndUntouched) {
  // Sparse: a few bytes of content, the rest a hole, so the test costs no disk.
  const std::string head = AsUtf16File("<plk><settings><OSDAlpha value=\"99\"/></settings></plk>");
  for (const unsigned long long size : {kMaxConfigBytes + 1, 300ull * 1024 * 1024}) {
    SCOPED_TRACE(size);
    Place(head);
    std::filesystem::resize_file(std::filesystem::path(path_), size);
    settings_.OSDAlpha = 7;
    const ConfigStatus status = Load();
    EXPECT_EQ(ConfigError::FileTooLarge, status.error);
    EXPECT_EQ(size, status.fileSize);
    EXPECT_EQ(7, settings_.OSDAlpha);
    const std::wstring text = ConfigErrorMessage(L"c.xml", status);
    EXPECT_NE(std::wstring::npos, text.find(L"Error: File too large (" + std::to_wstring(size) + L" bytes")) << text.c_str();
    // A save refuses it the same way and leaves it as it was.
    EXPECT_EQ(ConfigError::FileTooLarge, Save().status.error);
    EXPECT_EQ(size, std::filesystem::file_size(std::filesystem::path(path_)));
    std::string start;
    ASSERT_TRUE(ReadFileHead(path_, head.size(), start));
    EXPECT_EQ(head, start);
  }
  // At the bound it is read (and here refused only for what it holds).
  Place(head);
  std::filesystem::resize_file(std::filesystem::path(path_), kMaxConfigBytes);
  EXPECT_NE(ConfigError::FileTooLarge, Load().error);
}

TEST_F(ConfigFileTest, LoadFillsOnlyWhatItIsGiven) {
  PlaceXml("<plk><hotkeys><PlayPause mod=\"1\" key=\"2\"/></hotkeys>"
           "<settings><OSDAlpha value=\"99\"/></settings></plk>");
  hotkeys_[0] = {7, 7};
  settings_.OSDAlpha = 7;
  ASSERT_TRUE(LoadConfig(path_, &hotkeys_, nullptr).ok());
  EXPECT_EQ((HotkeyBinding{2, 1}), hotkeys_[0]);
  EXPECT_EQ(7, settings_.OSDAlpha);
  hotkeys_[0] = {7, 7};
  ASSERT_TRUE(LoadConfig(path_, nullptr, &settings_).ok());
  EXPECT_EQ((HotkeyBinding{7, 7}), hotkeys_[0]);
  EXPECT_EQ(99, settings_.OSDAlpha);
}

TEST_F(ConfigFileTest, BrokenFileFillsNothing) {
  PlaceXml("<config><settings><OSDAlpha value=\"99\"/></settings></config>");
  settings_.OSDAlpha = 7;
  hotkeys_[0] = {7, 7};
  const ConfigStatus status = Load();
  EXPECT_EQ(ConfigError::FirstTagNotFound, status.error);
  EXPECT_EQ(7, settings_.OSDAlpha);
  EXPECT_EQ((HotkeyBinding{7, 7}), hotkeys_[0]);
}

TEST_F(ConfigFileTest, SaveWritesTheWholeTableInItsForm) {
  Place(AsUtf16File(Fixture("minimal.xml")));
  hotkeys_ = DefaultHotkeys();
  settings_ = Defaults();
  ASSERT_TRUE(Save().ok());
  EXPECT_EQ(AsUtf16File(Fixture("minimal-saved.xml")), Saved());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(ReplacementPath(path_))));
  const std::string once = Saved();
  ASSERT_TRUE(Save().ok());
  EXPECT_EQ(once, Saved());
}

TEST_F(ConfigFileTest, SaveKeepsWhatItDoesNotOwnInPlace) {
  Place(AsUtf16File(Fixture("preserved.xml")));
  ASSERT_TRUE(Load().ok());
  EXPECT_EQ((HotkeyBinding{65, 8}), BindingOf(hotkeys_, CommandId::PlayPause));
  EXPECT_EQ(40, settings_.OSDAlpha);
  EXPECT_EQ(L"a&b\r\nc", std::wstring(settings_.OSDFormat));

  hotkeys_ = DefaultHotkeys();
  settings_ = Defaults();
  ASSERT_TRUE(Save().ok());
  EXPECT_EQ(AsUtf16File(Fixture("preserved-saved.xml")), Saved());
}

TEST_F(ConfigFileTest, AFileWithoutTheTakeOverSettingTakesNothingFromWindows) {
  // A file saved before the setting existed: its owner never chose to give Windows' keys away.
  PlaceXml("<plk><hotkeys/><settings><OSDAlpha value=\"40\"/></settings></plk>");
  settings_.TakeOverShortcuts = true;
  ASSERT_TRUE(Load().ok());
  EXPECT_FALSE(settings_.TakeOverShortcuts);
  EXPECT_FALSE(StoresSetting(path_, "TakeOverShortcuts"));
  EXPECT_TRUE(StoresSetting(path_, "OSDAlpha"));
  PlaceXml("<plk><settings><TakeOverShortcuts value=\"1\"/></settings></plk>");
  ASSERT_TRUE(Load().ok());
  EXPECT_TRUE(settings_.TakeOverShortcuts);
  EXPECT_TRUE(StoresSetting(path_, "TakeOverShortcuts"));
}

TEST_F(ConfigFileTest, SavingOneSettingLeavesTheRestOfTheFileAsItWas) {
  const std::string before = "<plk rawversion=\"39\"><hotkeys/><settings><OSDAlpha value=\"40\"/></settings></plk>";
  PlaceXml(before);
  Settings answer = Defaults();
  answer.TakeOverShortcuts = true;
  answer.OSDAlpha = 99;  // not the one saved
  ASSERT_TRUE(SaveSetting(path_, answer, "TakeOverShortcuts").ok());
  ASSERT_TRUE(Load().ok());
  EXPECT_TRUE(settings_.TakeOverShortcuts);
  EXPECT_EQ(40, settings_.OSDAlpha);
  EXPECT_EQ(BindingOf(DefaultHotkeys(), CommandId::PlayPause), BindingOf(hotkeys_, CommandId::PlayPause));
  const std::string saved = Saved();
  EXPECT_EQ(std::string::npos, saved.find(AsUtf16File("<PlayPause").substr(2))) << "hotkeys were written";
  EXPECT_FALSE(SaveSetting(path_, answer, "NoSuchSetting").written);
}

TEST_F(ConfigFileTest, EveryValueSurvivesASaveAndALoad) {
  PlaceXml("<plk/>");
  Settings written = Defaults();
  written.PromptQuitiTunes = false;
  written.StartWithWindows = true;
  written.OSDShowMissingTags = true;
  written.OSDForceWidth = true;
  written.OSDColorRef = 0x00FF0000;
  written.OSDBkColorRef = -1;
  written.InfoShowTime = 0;
  written.OSDMaxWidth = 2000;
  written.AULevel = -3;
  written.OSDArtMode = 3;
  written.TakeOverShortcuts = true;
  written.OSDHideFullScreen = false;
  written.CommandInterval = 999;  // not stored: comes back as its default
  wcscpy(written.OSDFormat, L"%track%\r\n<%artist%> & \"%album%\" 'x'\r\n");
  wcscpy(written.QuickPlaylist, L"Caf\u00e9 & Co");
  wcscpy(written.OSDFontFace, L"\u65e5\u672c\u8a9e\U0001F3B5");
  HotkeyTable keys = DefaultHotkeys();
  BindingOf(keys, CommandId::Tag) = {84, 9};
  BindingOf(keys, CommandId::PlayPause) = {0, 0};
  BindingOf(keys, CommandId::Quit) = {-5, 255};
  ASSERT_TRUE(SaveConfig(path_, keys, written).ok());

  ASSERT_TRUE(Load().ok());
  written.CommandInterval = 150;
  test::ExpectSameSettings(written, settings_);
  ExpectSameHotkeys(keys, hotkeys_);
}

TEST_F(ConfigFileTest, SaveCreatesMissingSectionsAfterWhatIsThere) {
  PlaceXml("<plk a=\"1\"><settings><OSDAlpha value=\"5\"/></settings></plk>");
  ASSERT_TRUE(SaveConfig(path_, DefaultHotkeys(), Defaults()).ok());
  const std::string saved = Saved();
  std::string text;
  ASSERT_TRUE(Utf16ToUtf8(saved.data() + 2, saved.size() - 2, false, text));
  EXPECT_EQ(0u, text.find("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<plk a=\"1\">\n"
                          "\t<settings>\n\t\t<OSDAlpha value=\"15\"/>\n"));
  EXPECT_NE(std::string::npos, text.find("\t</settings>\n\t<hotkeys>\n\t\t<PreviousTrack mod=\"8\" key=\"37\"/>\n"));
  ASSERT_TRUE(Load().ok());
  ExpectSameHotkeys(DefaultHotkeys(), hotkeys_);
}

TEST_F(ConfigFileTest, StartWithWindowsIsReportedOncePerSave) {
  PlaceXml("<plk/>");
  settings_ = Defaults();
  for (bool start : {true, false}) {
    settings_.StartWithWindows = start;
    int calls = 0;
    bool seen = !start;
    ASSERT_TRUE(SaveConfig(path_, hotkeys_, settings_, [&](bool value) { ++calls, seen = value; }).ok());
    EXPECT_EQ(1, calls);
    EXPECT_EQ(start, seen);
  }
}

TEST_F(ConfigFileTest, FailedWriteLeavesTheOldFileAndSaysSo) {
  PlaceXml("<plk><settings><OSDAlpha value=\"5\"/></settings></plk>");
  const std::string before = Saved();
  // The replacement cannot be created: a folder stands where it would go.
  std::filesystem::create_directory(std::filesystem::path(ReplacementPath(path_)));
  settings_ = Defaults();
  const SaveResult result = Save();
  EXPECT_TRUE(result.status.ok());
  EXPECT_FALSE(result.written);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(0u, result.writeError);
  EXPECT_EQ(before, Saved());
}

TEST_F(ConfigFileTest, SaveNeverCreatesTheFile) {
  EXPECT_EQ(ConfigError::FileNotFound, Save().status.error);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path_)));
  PlaceXml("<Config/>");
  const std::string before = Saved();
  EXPECT_EQ(ConfigError::FirstTagNotFound, Save().status.error);
  EXPECT_EQ(before, Saved());
}

TEST_F(ConfigFileTest, VersionInfoIsCutToItsBuffersAndSurvivesSaves) {
  struct Case {
    const char* root;
    const wchar_t* raw;
    const wchar_t* pretty;
  };
  const Case cases[] = {
      {"<plk rawversion=\"39\" prettyversion=\"0.39 &amp; up\"/>", L"39", L"0.39 & up"},
      {"<PLK RawVersion=\"12345678901234\" PRETTYVERSION=\"0.39 beta build 1234\"/>", L"1234567890",
       L"0.39 beta buil"},
      {"<plk/>", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    PlaceXml(c.root);
    for (int save = 0; save < 2; ++save) {
      wchar_t raw[kRawVersionCapacity + 1], pretty[kPrettyVersionCapacity + 1];
      std::fill(std::begin(raw), std::end(raw), L'#');
      std::fill(std::begin(pretty), std::end(pretty), L'#');
      ASSERT_TRUE(ReadVersionInfo(path_, raw, pretty).ok());
      EXPECT_EQ(std::wstring(c.raw), raw);
      EXPECT_EQ(std::wstring(c.pretty), pretty);
      EXPECT_EQ(L'#', raw[kRawVersionCapacity]);
      EXPECT_EQ(L'#', pretty[kPrettyVersionCapacity]);
      ASSERT_TRUE(SaveConfig(path_, DefaultHotkeys(), Defaults()).ok());
    }
  }
  wchar_t raw[kRawVersionCapacity] = L"x";
  EXPECT_TRUE(ReadVersionInfo(path_, raw, nullptr).ok());
  EXPECT_EQ(ConfigError::FileNotFound, ReadVersionInfo(folder_.File(L"none.xml"), raw, nullptr).error);
}

}  // namespace
}  // namespace plk
