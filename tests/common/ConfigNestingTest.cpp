// Deeply nested files: the reader refuses what lies deeper than its bound, and the writer walks
// whatever tree it is given without using the stack for its depth.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

#include "common/ConfigTree.h"
#include "common/ConfigWriter.h"
#include "tests/common/ConfigFixture.h"

namespace plk {
namespace {

std::string Nested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += i == 0 ? "<plk>" : "<a>";
  for (int i = levels - 1; i >= 0; --i) text += i == 0 ? "</plk>" : "</a>";
  return text;
}

TEST(ConfigNesting, AFileNestedDeeperThanTheBoundIsRefusedWhereItGoesTooDeep) {
  ConfigTree tree;
  EXPECT_TRUE(ParseConfigTree(Nested(kMaxConfigNesting), tree).ok());
  for (const int levels : {kMaxConfigNesting + 1, 20000}) {
    const ConfigStatus status = ParseConfigTree(Nested(levels), tree);
    EXPECT_EQ(ConfigError::InvalidTag, status.error);
    EXPECT_EQ(1, status.line);
    EXPECT_EQ(5 + 3 * (kMaxConfigNesting - 1) + 2, status.column);  // the name of the first <a> too deep
    EXPECT_FALSE(tree.root());
  }
  // Text and comments count as levels too: they are written on lines of their own.
  EXPECT_EQ(ConfigError::InvalidTag, ParseConfigTree(Nested(kMaxConfigNesting).insert(
                                                         5 + 3 * (kMaxConfigNesting - 1), "<!--x-->"),
                                                     tree).error);
}

// Runs `work` on a thread with a small stack: a writer that recursed once per level would
// overflow it long before the end.
void OnSmallStack(const std::function<void()>& work) {
  constexpr size_t kStack = 64 * 1024;
#ifdef _WIN32
  struct Thunk {
    static DWORD WINAPI Start(void* p) {
      (*static_cast<const std::function<void()>*>(p))();
      return 0;
    }
  };
  HANDLE thread = CreateThread(nullptr, kStack, Thunk::Start, const_cast<std::function<void()>*>(&work),
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  ASSERT_NE(nullptr, thread);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
#else
  struct Thunk {
    static void* Start(void* p) {
      (*static_cast<const std::function<void()>*>(p))();
      return nullptr;
    }
  };
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStack);
  pthread_t thread;
  ASSERT_EQ(0, pthread_create(&thread, &attributes, Thunk::Start, const_cast<std::function<void()>*>(&work)));
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
#endif
}

TEST(ConfigNesting, TheWriterTakesAnyDepthWithoutRecursing) {
  ConfigTree tree;
  ASSERT_TRUE(ParseConfigTree("<plk/>", tree).ok());
  constexpr int kLevels = 3000;  // past the reader's bound: only a program could build it
  pugi::xml_node node = tree.root();
  for (int i = 1; i < kLevels; ++i) node = node.append_child("a");
  node.append_child(pugi::node_pcdata).set_value("x");
  std::string bytes;
  OnSmallStack([&] { bytes = SerializeConfigTree(tree); });
  // The innermost element holds text, so it stays on its line: "<a>x</a>" after the most tabs.
  const std::string innermost = test::AsUtf16File(std::string(kLevels - 1, '\t') + "<a>x</a>\n").substr(2);
  EXPECT_NE(std::string::npos, bytes.find(innermost));
  const std::string last = test::AsUtf16File("\t</a>\n</plk>\n").substr(2);
  EXPECT_EQ(last, bytes.substr(bytes.size() - last.size()));
}

}  // namespace
}  // namespace plk
