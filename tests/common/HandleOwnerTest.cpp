// The single-handle owner, over a stand-in handle whose closes are recorded: which handles are
// closed, how often and in what order, through each way an owner lets go.
#include "common/win/HandleOwner.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#ifdef _WIN32
#include "common/win/UniqueHandle.h"
#endif

namespace plk {
namespace {

std::vector<int> closed;

// Like a kernel handle: two values mean no handle (0 and -1), and the owner keeps 0 for both.
struct CountedTraits {
  using Handle = int;
  static Handle None() { return 0; }
  static bool IsNone(Handle h) { return h == 0 || h == -1; }
  static void Close(Handle h) { closed.push_back(h); }
};
using Owner = HandleOwner<CountedTraits>;

struct Case {
  const char* name;
  std::function<void()> steps;  // whatever the owners still hold is closed when the steps end
  std::vector<int> closes;
};

TEST(HandleOwnerTest, ClosesEachHandleOnceInOrder) {
  const Case cases[] = {
      {"destroyed", [] { Owner a(1); }, {1}},
      {"moved into a new owner",
       [] {
         Owner a(1);
         Owner b(std::move(a));
         EXPECT_FALSE(a);
         EXPECT_EQ(0, a.get());
       },
       {1}},
      {"moved onto one holding a handle",
       [] {
         Owner a(1);
         Owner b(2);
         b = std::move(a);
         EXPECT_EQ((std::vector<int>{2}), closed);  // the old one goes at once
         EXPECT_EQ(1, b.get());
         EXPECT_FALSE(a);
       },
       {2, 1}},
      {"moved onto itself",
       [] {
         Owner a(1);
         Owner& same = a;
         a = std::move(same);
         EXPECT_TRUE(closed.empty());
         EXPECT_EQ(1, a.get());
       },
       {1}},
      {"reset to another",
       [] {
         Owner a(1);
         a.reset(2);
         a.reset();
         a.reset();
       },
       {1, 2}},
      {"released", [] { EXPECT_EQ(1, Owner(1).release()); }, {}},
      {"given no handle",
       [] {
         Owner none(-1);
         EXPECT_FALSE(none);
         EXPECT_EQ(0, none.get());
         Owner a(1);
         a.reset(-1);
         EXPECT_EQ(0, a.get());
         Owner b(2);
         b = std::move(none);
       },
       {1, 2}},
      {"filled as an out parameter",
       [] {
         Owner a(1);
         *a.out() = 2;
         EXPECT_EQ((std::vector<int>{1}), closed);
         EXPECT_EQ(2, a.get());
       },
       {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    closed.clear();
    c.steps();
    EXPECT_EQ(c.closes, closed);
  }
}

#ifdef _WIN32
// A file that cannot be opened comes back as INVALID_HANDLE_VALUE, not null: its owner must still
// say it holds nothing, which is how the file readers tell.
TEST(HandleOwnerTest, KernelHandleFromFailedOpenHoldsNothing) {
  UniqueHandle file(CreateFileW(L"Z:\\no such folder\\no such file", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_FALSE(file);
  EXPECT_EQ(nullptr, file.get());
  file.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  EXPECT_TRUE(file);
}
#endif

}  // namespace
}  // namespace plk
