// The user's own config.xml under the application-data folder, through the entry points the
// agent and the settings tool call. Whatever file was there before is put back afterwards.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "common/CommandTable.h"
#include "common/ConfigFile.h"
#include "common/FileBytes.h"
#include "common/InstalledConfig.h"
#include "PlektraVersion.h"
#include "tests/common/ConfigFixture.h"

namespace plk {
namespace {

namespace fs = std::filesystem;

std::wstring AppDataFolder() {
  wchar_t folder[MAX_PATH] = {};
  EXPECT_EQ(S_OK, SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder));
  return folder;
}

class UserConfigTest : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path folder = fs::path(AppDataFolder()) / L"Plektra";
    hadFile_ = ReadFileBytes((folder / L"config.xml").wstring(), before_);
    if (fs::is_directory(folder) && fs::is_empty(folder)) fs::remove(folder);
    createdFolder_ = !fs::exists(folder);
  }
  void TearDown() override {
    const std::wstring path = UserConfigPath();
    if (hadFile_) {
      test::WriteBytes(path, before_);
    } else {
      fs::remove(fs::path(path));
      if (createdFolder_) fs::remove(fs::path(path).parent_path());
    }
  }

  bool hadFile_ = false;
  bool createdFolder_ = false;
  std::string before_;
};

TEST_F(UserConfigTest, PathLiesInThePlektraFolderWhichIsCreated) {
  const std::wstring path = UserConfigPath();
  EXPECT_EQ(AppDataFolder() + L"\\Plektra\\config.xml", path);
  EXPECT_TRUE(fs::is_directory(fs::path(path).parent_path()));
}

TEST_F(UserConfigTest, LoadSaveAndVersionThroughTheUsersFile) {
  const std::wstring path = UserConfigPath();
  test::WriteBytes(path, test::AsUtf16File(test::Fixture("minimal.xml")));

  HotkeyTable hotkeys{};
  Settings settings{};
  LoadConfig(&hotkeys, &settings);
  EXPECT_EQ((HotkeyBinding{83, 14}), BindingOf(hotkeys, CommandId::ShowSettings));
  EXPECT_EQ(std::wstring(L"Trebuchet MS"), settings.OSDFontFace);

  SaveConfig(hotkeys, settings);
  EXPECT_EQ(test::AsUtf16File(test::Fixture("minimal-saved.xml")), test::ReadBytes(path));
  EXPECT_FALSE(fs::exists(fs::path(ReplacementPath(path))));

  wcscpy(settings.OSDFormat, L"%track%\r\n\u00e9 & <\U0001F3B5>");
  settings.StartWithWindows = true;
  BindingOf(hotkeys, CommandId::Tag) = {84, 12};
  bool reported = false;
  SaveConfig(hotkeys, settings, [&](bool start) { reported = start; });
  EXPECT_TRUE(reported);

  HotkeyTable reloaded{};
  Settings again{};
  LoadConfig(&reloaded, &again);
  test::ExpectSameSettings(settings, again);
  EXPECT_EQ((HotkeyBinding{84, 12}), BindingOf(reloaded, CommandId::Tag));

  wchar_t raw[kRawVersionCapacity], pretty[kPrettyVersionCapacity];
  ReadVersionInfo(raw, pretty);
  EXPECT_EQ(std::wstring(L"39"), raw);
  EXPECT_EQ(std::wstring(L"0.39"), pretty);
}

TEST_F(UserConfigTest, AMissingFileIsLaidDownAsAnInstallationDoesAndLoadsAsDefaultsButThePlayer) {
  const std::wstring path = UserConfigPath();
  fs::remove(fs::path(path));
  HotkeyTable hotkeys{};
  Settings settings{};
  LoadConfig(&hotkeys, &settings);
  EXPECT_EQ(InstalledConfigBytes(), test::ReadBytes(path));
  Settings defaults;
  SetDefaultSettings(defaults);
  defaults.Player = 1;  // a new file says Automatic
  test::ExpectSameSettings(defaults, settings);
  EXPECT_EQ((HotkeyBinding{80, 8}), BindingOf(hotkeys, CommandId::PlayPause));

  fs::remove(fs::path(path));
  wchar_t raw[kRawVersionCapacity], pretty[kPrettyVersionCapacity];
  ReadVersionInfo(raw, pretty);
  EXPECT_EQ(std::wstring(PLK_VERSION_WTEXT), pretty);
  EXPECT_EQ(InstalledConfigBytes(), test::ReadBytes(path));
}

}  // namespace
}  // namespace plk
