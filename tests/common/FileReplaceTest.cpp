// Replacing config.xml while another program has it open: the save waits a moment for it to let
// go, and otherwise fails, says why and leaves the old file; a read-only file is never replaced.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "common/FileBytes.h"
#include "common/win/UniqueHandle.h"
#include "tests/common/ConfigFixture.h"

namespace plk {
namespace {

UniqueHandle HoldWithoutDeleteSharing(const std::wstring& path) {
  return UniqueHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

class FileReplaceTest : public testing::Test {
 protected:
  test::ScratchFolder folder_;
  std::wstring path_ = folder_.File(L"config.xml");
};

TEST_F(FileReplaceTest, AHolderThatLetsGoSoonIsWaitedFor) {
  test::WriteBytes(path_, "old");
  UniqueHandle holder = HoldWithoutDeleteSharing(path_);
  ASSERT_TRUE(holder);
  std::thread release([&] {
    Sleep(200);
    holder.reset();
  });
  unsigned long error = 0;
  const bool replaced = ReplaceFileBytes(path_, "new", &error);
  release.join();
  EXPECT_TRUE(replaced) << error;
  EXPECT_EQ("new", test::ReadBytes(path_));
}

TEST_F(FileReplaceTest, AHolderThatStaysFailsTheReplacementWithItsReason) {
  test::WriteBytes(path_, "old");
  UniqueHandle holder = HoldWithoutDeleteSharing(path_);
  ASSERT_TRUE(holder);
  unsigned long error = 0;
  EXPECT_FALSE(ReplaceFileBytes(path_, "new", &error));
  EXPECT_TRUE(error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED) << error;
  holder.reset();
  EXPECT_EQ("old", test::ReadBytes(path_));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(ReplacementPath(path_).c_str()));
}

TEST_F(FileReplaceTest, AReadOnlyFileIsLeftAlone) {
  test::WriteBytes(path_, "old");
  ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY));
  unsigned long error = 0;
  EXPECT_FALSE(ReplaceFileBytes(path_, "new", &error));
  EXPECT_EQ(static_cast<unsigned long>(ERROR_ACCESS_DENIED), error);
  SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ("old", test::ReadBytes(path_));
}

}  // namespace
}  // namespace plk
