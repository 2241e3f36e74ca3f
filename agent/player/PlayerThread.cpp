#include "agent/player/PlayerThread.h"

#include "agent/player/ArtFileName.h"

#include <exception>
#include <utility>

#include "agent/player/CITunesCOM.h"
#include "agent/player/OutgoingCall.h"
#include "agent/player/PlayerWindow.h"
#include "common/DiagnosticsLog.h"
#include "common/win/PostOrLog.h"
#include "common/win/RemoveFile.h"
#include "common/win/SystemError.h"
#include "common/win/TempFolder.h"
#include "common/win/WindowTimer.h"

namespace plk {

namespace {

constexpr wchar_t kWindowClass[] = L"PlektraPlayerThread";
constexpr UINT kWmWork = kWmApp + 0x38;  // to the player thread's window: jobs wait
// A job or a loss that could not be taken up at once (a call was under way) is looked at again.
constexpr UINT_PTR kAgainTimer = 1;
constexpr UINT kAgainMs = 20;

}  // namespace

PlayerThread::~PlayerThread() {
  // Only a thread that has ended (or never ran) lets its object go: Stop said so.
  if (thread_) WaitForSingleObject(thread_.get(), INFINITE);
}

bool PlayerThread::Start(HWND shell, BridgeDisplay display, const Settings& settings) {
  shell_ = shell;
  display_ = std::move(display);
  settings_ = settings;
  ready_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!ready_) return false;
  thread_.reset(CreateThread(nullptr, 0, ThreadMain, this, 0, &threadId_));
  if (!thread_) {
    SystemError::Last().Log(LogLevel::Error, "start", "player-thread-not-started", L"CreateThread");
    return false;
  }
  // Its window exists before anything is posted to it: a few milliseconds, never iTunes.
  const HANDLE waits[2] = {ready_.get(), thread_.get()};
  WaitForMultipleObjects(2, waits, FALSE, INFINITE);  // whatever ended the wait, window_ tells
  return window_ != nullptr;
}

DWORD WINAPI PlayerThread::ThreadMain(void* self) {
  static_cast<PlayerThread*>(self)->RunThread();
  return 0;
}

void PlayerThread::RunThread() {
  CITunesCOM bridge;  // first: it makes this thread the COM apartment
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kWindowClass;
  RegisterClassW(&wc);  // refused once registered by an earlier start: the window below says if it matters
  window_ = CreateWindowExW(0, kWindowClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  if (!window_) {
    SystemError::Last().Log(LogLevel::Error, "start", "window-not-created", L"the player thread's window");
    SetEvent(ready_.get());  // an event this object holds: cannot fail
    return;
  }
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));  // our window's own slot
  bridge_ = &bridge;
  bridge.UseSettings(settings_);
  bridge.ShowOn(display_);
  bridge.ReportTo(window_);
  bridge.StopChangingOutsideWhen(&leaving_);
  bridge.TellTrackChangesTo([this] { Publish(false); });
  // Reading ahead gives way to any job: one under way (a box's wait) or waiting.
  bridge.GiveWayWhen([this] {
    const std::lock_guard<std::mutex> hold(lock_);
    return running_ || !queue_.empty();
  });
  SetEvent(ready_.get());  // an event this object holds: cannot fail

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);

  bridge.Disconnect();
  bridge_ = nullptr;
  DestroyWindow(window_);  // this thread's own window, on its thread: cannot be refused
  // The bridge's destructor deletes the cover file and leaves the apartment.
}

LRESULT CALLBACK PlayerThread::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<PlayerThread*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || !self->bridge_) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case kWmWork:
      self->Drain();
      return 0;
    case WM_TIMER:
      if (wParam == CITunesCOM::kRefreshRetryTimer) {
        self->bridge_->RetryRefusedRefresh();
      } else if (wParam == kAgainTimer) {
        StopTimer(hwnd, kAgainTimer);
        self->Drain();
      }
      return 0;
    case WM_ITUNESLOST:
      self->OnPlayerLost();
      return 0;
    case WM_ITUNESQUITTING:
      // The bridge has let go inside the event; the shell decides what follows.
      self->Publish(true);
      PostOrLog(self->shell_, WM_ITUNESQUITTING, 0, 0, "player", "player-news-not-posted");
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool PlayerThread::Enqueue(Item item, bool evenIfFull) {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!window_ || (stopping_ && !evenIfFull)) return false;
    if (!evenIfFull && queue_.size() >= kQueueLimit) return false;
    queue_.push_back(std::move(item));
  }
  // Not posted, the job waits for the next one posted, or for the again-timer.
  PostOrLog(window_, kWmWork, 0, 0, "player", "player-work-not-posted");
  return true;
}

bool PlayerThread::Post(Job job, bool announce) { return Enqueue({std::move(job), announce}, false); }

bool PlayerThread::RunAndWait(Job job, DWORD timeoutMs) {
  const auto done = std::make_shared<UniqueHandle>(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!*done) return false;
  const bool posted = Post([job = std::move(job), done](CITunesCOM& bridge) {
    job(bridge);
    SetEvent(done->get());  // an event the job holds: cannot fail
  });
  return posted && WaitForSingleObject(done->get(), timeoutMs) == WAIT_OBJECT_0;
}

void PlayerThread::Drain() {
  // Inside a job, or inside a call (COM's wait for iTunes' answer dispatches our messages): the
  // job under way finishes first. A job's box that waits for the user lets jobs in, as the agent
  // did before there was a player thread.
  if ((running_ && !bridge_->AnsweringUser()) || OutgoingCall::Pending()) {
    StartTimer(window_, kAgainTimer, kAgainMs, "player", "player-work-timer-not-set");
    return;
  }
  for (;;) {
    Item item;
    {
      const std::lock_guard<std::mutex> hold(lock_);
      if (queue_.empty()) return;
      item = std::move(queue_.front());
      queue_.pop_front();
    }
    const bool outer = !running_;
    running_ = true;
    try {
      item.job(*bridge_);
    } catch (const std::exception& e) {
      LogEvent(LogLevel::Error, "player", "player-job-failed", FormatText(L"a job ended by an error: %hs", e.what()));
    } catch (...) {
      LogEvent(LogLevel::Error, "player", "player-job-failed", L"a job ended by an error");
    }
    if (outer) running_ = false;
    Publish(item.announce);
  }
}

void PlayerThread::OnPlayerLost() {
  if (running_ || OutgoingCall::Pending()) {
    // Letting go in the middle of a call would pull its objects from under it: after it.
    Post([](CITunesCOM& bridge) { bridge.ForgetDeadPlayer(); }, true);
    return;
  }
  bridge_->ForgetDeadPlayer();
  Publish(true);
}

void PlayerThread::Publish(bool announce) {
  const CITunesCOM& bridge = *bridge_;
  PlayerView view;
  view.attached = bridge.Attached();
  view.connected = bridge.IsConnected();
  view.playerWindow = bridge.ITunesWindow();
  view.snapshot = bridge.Snapshot();
  view.artPath = bridge.ArtPath();
  bool changed;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    changed = view.connected != view_.connected || view.attached != view_.attached;
    view_ = std::move(view);
  }
  PostOrLog(shell_, WM_PLAYERCHANGED, announce ? 1 : 0, changed ? 1 : 0, "player", "player-news-not-posted");
}

PlayerView PlayerThread::View() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return view_;
}

DWORD PlayerThread::CallWaitingMs() {
  const DWORD since = OutgoingCall::Since();
  return since ? GetTickCount() - since : 0;
}

void PlayerThread::PutBackForExit() {
  if (leaving_.exchange(true)) return;
  const PlayerView view = View();
  // Without iTunes' automation: its window's title (never waiting on a hung window) and our file.
  if (view.connected && view.playerWindow && !SetPlayerWindowText(view.playerWindow, L"iTunes"))
    LogEvent(LogLevel::Warning, "connect", "player-window-title-late", FormatText(L"iTunes' window did not take its title in %u ms", kPlayerWindowTimeoutMs));
  RemoveFile(view.artPath, "art", "art-file-not-deleted");
  // And a next track's cover written ahead, whatever its format.
  if (const std::wstring folder = TempFolder(); !folder.empty())
    for (int32_t format = 0; format <= 3; ++format) RemoveFile(PreparedArtFilePath(folder, format), "art", "art-file-not-deleted");
  // A cover written meanwhile goes with the bridge, once the player thread gets to it.
  Enqueue({[](CITunesCOM& bridge) { bridge.PutBackForExit(); }, false}, true);
}

bool PlayerThread::Stop(DWORD timeoutMs) {
  if (!thread_) return true;
  Enqueue({[](CITunesCOM& bridge) {
             bridge.Disconnect();
             PostQuitMessage(0);
           },
           false},
          true);
  {
    const std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  if (WaitForSingleObject(thread_.get(), timeoutMs) != WAIT_OBJECT_0) {
    LogEvent(LogLevel::Warning, "start", "player-thread-not-ended", FormatText(L"the player thread did not end in %lu ms: a call to iTunes is left behind",
         static_cast<unsigned long>(timeoutMs)));
    return false;
  }
  thread_.reset();
  return true;
}

}  // namespace plk
