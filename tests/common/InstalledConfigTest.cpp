#include "common/InstalledConfig.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <pugixml.hpp>

#include "common/CommandTable.h"
#include "PlektraVersion.h"
#include "common/ConfigFile.h"
#include "tests/common/ConfigFixture.h"

namespace plk {
namespace {

TEST(InstalledConfig, IsTheWrittenFormWithTheVersionAndAutomaticPlayer) {
  EXPECT_EQ(test::AsUtf16File("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
                              "<plk rawversion=\"" PLK_BUILD_NUMBER_TEXT "\" prettyversion=\"" PLK_VERSION_TEXT "\">\n"
                              "\t<hotkeys/>\n"
                              "\t<settings>\n"
                              "\t\t<Player value=\"1\"/>\n"
                              "\t</settings>\n"
                              "</plk>\n"),
            InstalledConfigBytes());
  // Byte for byte what the installer lays down (its source is UTF-8, installed as UTF-16LE).
  EXPECT_EQ(test::AsUtf16File(test::ReadBytes(pugi::as_wide(PLK_INSTALLER_CONFIG))), InstalledConfigBytes());
}

TEST(InstalledConfig, IsLaidDownWithItsFoldersAndLoadsAsDefaultsButThePlayer) {
  test::ScratchFolder folder;
  const std::wstring path = folder.File(L"Roaming/Plektra/config.xml");
  ASSERT_TRUE(LayDownConfigFile(path));
  EXPECT_EQ(InstalledConfigBytes(), test::ReadBytes(path));
  EXPECT_FALSE(std::filesystem::exists(path + L".new"));

  HotkeyTable hotkeys{};
  Settings settings{};
  ASSERT_TRUE(LoadConfig(path, &hotkeys, &settings).ok());
  Settings defaults;
  SetDefaultSettings(defaults);
  // A new file follows any player when iTunes is not running; one without the element keeps iTunes.
  EXPECT_EQ(0, defaults.Player);
  defaults.Player = 1;
  test::ExpectSameSettings(defaults, settings);
  // A newly laid file takes nothing from Windows: that waits for the user's answer.
  EXPECT_FALSE(settings.TakeOverShortcuts);
  HotkeyTable defaultHotkeys;
  SetDefaultHotkeys(defaultHotkeys);
  for (int slot = 0; slot < kCommandCount; ++slot) EXPECT_EQ(defaultHotkeys[slot], hotkeys[slot]);
  wchar_t raw[kRawVersionCapacity], pretty[kPrettyVersionCapacity];
  ASSERT_TRUE(ReadVersionInfo(path, raw, pretty).ok());
  EXPECT_EQ(std::wstring(L"" PLK_BUILD_NUMBER_TEXT), raw);
  EXPECT_EQ(std::wstring(PLK_VERSION_WTEXT), pretty);
}

TEST(InstalledConfig, WhatIsThereAlreadyIsNeverReplaced) {
  test::ScratchFolder folder;
  const std::string damaged("\xFF\xFE<\0p\0l\0", 8);  // unreadable as a config, but the user's
  const std::wstring file = folder.File(L"config.xml");
  test::WriteBytes(file, damaged);
  EXPECT_FALSE(LayDownConfigFile(file));
  EXPECT_EQ(damaged, test::ReadBytes(file));

  const std::wstring asFolder = folder.File(L"folder.xml");
  std::filesystem::create_directory(asFolder);
  EXPECT_FALSE(LayDownConfigFile(asFolder));
  EXPECT_TRUE(std::filesystem::is_directory(asFolder));
  EXPECT_FALSE(LayDownConfigFile(L""));
}

}  // namespace
}  // namespace plk
