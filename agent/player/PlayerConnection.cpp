#include "agent/player/PlayerConnection.h"

#include <new>
#include <string>
#include <utility>

#include "agent/player/ITunesAppStart.h"
#include "agent/player/OutgoingCall.h"
#include "common/ControlMessages.h"
#include "common/DiagnosticsLog.h"
#include "common/win/PostOrLog.h"
#include "common/win/SystemError.h"

namespace plk {

HWND PlayerConnection::FindPlayerWindow() {
  if (HWND window = FindWindowW(L"iTunes", L"iTunes")) return window;
  return FindWindowW(L"iTunes", nullptr);
}

PlayerConnection::PlayerConnection(Listener& listener) : listener_(listener) { filter_.Install(); }

PlayerConnection::~PlayerConnection() {
  LetGo();
  filter_.Remove();
}

void PlayerConnection::UseWindow(HWND window) {
  window_ = window;
  searchBox_ = window ? FindWindowExW(window, nullptr, L"Edit", nullptr) : nullptr;
}

HWND PlayerConnection::SearchBox() {
  if (!searchBox_ && window_) searchBox_ = FindWindowExW(window_, nullptr, L"Edit", nullptr);
  return searchBox_;
}

void PlayerConnection::ReleaseSink() {
  // Out of the field first: an event that arrives while we unsubscribe is no longer ours.
  const ComPtr<EventSink> sink = std::move(sink_);
  if (!sink) return;
  OutgoingCall call;
  // A dead iTunes can't be unsubscribed from; its connection point is only given back.
  if (iTunes_.PlayerGone())
    sink->Forget();
  else
    sink->Detach();
}

void PlayerConnection::LetGo() {
  process_.Stop();
  ReleaseSink();
  iTunes_.reset();
  UseWindow(nullptr);
  state_ = ConnectionState::Disconnected;
}

void PlayerConnection::Quit() {
  if (state_ == ConnectionState::Disconnected) return;
  ReleaseSink();
  iTunes_.Quit();
  LetGo();
}

bool PlayerConnection::ForgetIfGone() {
  if (state_ == ConnectionState::Disconnected) return false;
  if (state_ != ConnectionState::Gone && !iTunes_.PlayerGone() && !process_.Ended()) return false;
  LogEvent(LogLevel::Warning, "connect", "player-process-gone", L"iTunes' process is gone: not connected");
  LetGo();
  return true;
}

ConnectionState PlayerConnection::Open(bool startIfNotRunning) {
  LetGo();
  UseWindow(FindPlayerWindow());
  if (!window_) {
    if (!startIfNotRunning) return state_;
    StartITunesProgram();
  }
  try {
    iTunes_ = ITunesApp::Create();
    if (!iTunes_) {
      UseWindow(nullptr);
      return state_;
    }
    // A call that finds iTunes gone: the state says so at once, and the player thread is told,
    // which lets go once no call is under way.
    iTunes_.OnPlayerGone([this] {
      state_ = ConnectionState::Gone;
      if (tell_) PostOrLog(tell_, WM_ITUNESLOST, 0, 0, "connect", "player-loss-not-posted");
    });
    // Kept before subscribing, so that an event arriving during the subscription is ours.
    const ComPtr<EventSink> sink = ComPtr<EventSink>::Adopt(new EventSink(this, &PlayerConnection::OnSinkEvent));
    sink_ = sink;
    state_ = window_ ? ConnectionState::Connected : ConnectionState::Attached;
    EventSink::Subscription subscribed;
    {
      OutgoingCall call;
      subscribed = sink->AttachTo(iTunes_.get());
    }
    if (state_ == ConnectionState::Disconnected) return state_;  // iTunes announced its quit meanwhile
    if (!subscribed) {
      SystemError::HResult(subscribed.result)
          .Log(LogLevel::Warning, "connect", "events-not-subscribed", subscribed.failedStep);
      LetGo();
    }
  } catch (const std::bad_alloc&) {
    LetGo();
  }
  return state_;
}

bool PlayerConnection::FindWindowAgain() {
  if (state_ != ConnectionState::Attached) return false;
  UseWindow(FindPlayerWindow());
  if (!window_) return false;
  state_ = ConnectionState::Connected;
  return true;
}

void PlayerConnection::WatchProcess() {
  if (state_ == ConnectionState::Attached || state_ == ConnectionState::Connected) process_.Start(window_, tell_);
}

HRESULT PlayerConnection::OnSinkEvent(EventSink* sink, DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                      EXCEPINFO*, UINT*) {
  // A sink we have already let go of may still see a call that was on its way.
  if (sink != sink_.get()) return S_OK;
  listener_.OnPlayerEvent(dispid, params);
  return S_OK;
}

}  // namespace plk
