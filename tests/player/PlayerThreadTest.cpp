#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "agent/player/CITunesCOM.h"
#include "agent/player/PlayerThread.h"
#include "common/win/UniqueHandle.h"

namespace plk {
namespace {

// The shell's side: a window of this thread that the player thread posts its news to.
struct Shell {
  Shell() { window = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr); }
  ~Shell() { DestroyWindow(window); }
  HWND window = nullptr;
};

TEST(PlayerThread, RunsJobsOnItsOwnThreadOnceEachInOrderAndRefusesThoseBeyondItsLimit) {
  Shell shell;
  PlayerThread player;
  ASSERT_TRUE(player.Start(shell.window, {}, Settings{}));
  const UniqueHandle started(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::mutex lock;
  std::vector<int> ran;
  std::atomic<DWORD> thread{0};
  // The first job stands for a call that hangs: the others wait behind it.
  ASSERT_TRUE(player.Post([&](CITunesCOM&) {
    thread = GetCurrentThreadId();
    SetEvent(started.get());
    WaitForSingleObject(release.get(), 10000);
  }));
  ASSERT_EQ(WaitForSingleObject(started.get(), 5000), WAIT_OBJECT_0);
  EXPECT_NE(thread.load(), GetCurrentThreadId());
  for (int i = 0; i < static_cast<int>(PlayerThread::kQueueLimit); ++i)
    EXPECT_TRUE(player.Post([&, i](CITunesCOM&) {
      const std::lock_guard<std::mutex> hold(lock);
      ran.push_back(i);
    })) << i;
  EXPECT_FALSE(player.Post([&](CITunesCOM&) {
    const std::lock_guard<std::mutex> hold(lock);
    ran.push_back(-1);
  })) << "one more than the limit was taken";
  SetEvent(release.get());
  // A job after them all, once there is room again, has them all behind it.
  bool posted = false;
  for (int tries = 0; !posted && tries < 500; ++tries) {
    posted = player.RunAndWait([](CITunesCOM&) {}, 5000);
    if (!posted) Sleep(10);
  }
  ASSERT_TRUE(posted);
  std::vector<int> expected;
  for (int i = 0; i < static_cast<int>(PlayerThread::kQueueLimit); ++i) expected.push_back(i);
  {
    const std::lock_guard<std::mutex> hold(lock);
    EXPECT_EQ(ran, expected);
  }
  // Nothing is under way, nothing of iTunes was called.
  EXPECT_EQ(PlayerThread::CallWaitingMs(), 0u);
  EXPECT_FALSE(player.View().attached);
  EXPECT_TRUE(player.Stop(5000));
  EXPECT_FALSE(player.Post([](CITunesCOM&) {})) << "a job was taken after the stop";
}

TEST(PlayerThread, AStopLeavesAHungJobBehindWithinItsTime) {
  Shell shell;
  auto player = std::make_unique<PlayerThread>();
  ASSERT_TRUE(player->Start(shell.window, {}, Settings{}));
  const UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(player->Post([&](CITunesCOM&) { WaitForSingleObject(release.get(), 10000); }));
  const DWORD start = GetTickCount();
  EXPECT_FALSE(player->Stop(300));
  EXPECT_LT(GetTickCount() - start, 2000u);
  // Once the job ends the thread ends too, and only then may its object go.
  SetEvent(release.get());
  EXPECT_TRUE(player->Stop(5000));
  player.reset();
}

}  // namespace
}  // namespace plk
