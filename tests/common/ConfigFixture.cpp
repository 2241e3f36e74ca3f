/*
 * Turns test text into UTF-16 bytes, writes them to a temporary folder and reads files back as raw
 * bytes. Files are opened in binary mode, so line endings pass unchanged and saved files can be
 * compared byte for byte.
 */
#include "tests/common/ConfigFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>

#include "common/SettingFields.h"
#include "common/TextEncoding.h"

namespace plk::test {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(PLK_COMMON_FIXTURES) / name, std::ios::binary);
  // EXPECT, because ASSERT cannot be used in a function that returns a value; a missing fixture is
  // reported and then reads as empty text.
  EXPECT_TRUE(in) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string AsUtf16File(const std::string& utf8) { return "\xFF\xFE" + Utf8ToUtf16Le(utf8); }

ScratchFolder::ScratchFolder() {
  // Keeps names apart within one process even when two folders get the same clock reading.
  static std::atomic<int> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  folder_ = std::filesystem::temp_directory_path() /
            ("plk-common-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(folder_);
}

ScratchFolder::~ScratchFolder() {
  // With an error code remove_all does not throw on a failed removal, which in a destructor would
  // end the program.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good());
}

std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ExpectSameSettings(const Settings& expected, const Settings& actual) {
  for (const SettingField& field : kStoredSettings) {
    SCOPED_TRACE(field.key);
    switch (field.kind) {
      case SettingKind::Bool:
        EXPECT_EQ(BoolField(expected, field), BoolField(actual, field));
        break;
      case SettingKind::Int:
        EXPECT_EQ(IntField(expected, field), IntField(actual, field));
        break;
      case SettingKind::Text:
        EXPECT_EQ(std::wstring(TextField(expected, field)), std::wstring(TextField(actual, field)));
        break;
    }
  }
  // These fields are not reached through kStoredSettings, so they are compared by hand.
  EXPECT_EQ(expected.CommandInterval, actual.CommandInterval);
  EXPECT_EQ(expected.SleepTimerMinutes, actual.SleepTimerMinutes);
  EXPECT_EQ(expected.SleepTimerAction, actual.SleepTimerAction);
}

}  // namespace plk::test
