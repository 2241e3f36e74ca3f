#pragma once
// Marks the time the player thread spends in a call to iTunes (a method, a property, a release of
// one of its objects). COM's modal loop runs meanwhile: it lets iTunes' events and the thread's
// messages in, which must not start another call of the bridge; the message filter needs to know
// how long the call has been waiting, and the dispatcher whether iTunes is not responding.
#include <windows.h>

namespace plk {

class OutgoingCall {
 public:
  OutgoingCall();
  ~OutgoingCall();
  OutgoingCall(const OutgoingCall&) = delete;
  OutgoingCall& operator=(const OutgoingCall&) = delete;

  // Whether the calling thread is inside a call to iTunes now (the bridge's thread only).
  static bool Pending();
  // The tick count at which the outermost call began, 0 when none (any thread).
  static DWORD Since();

  // The message filter's watchdog sleeps while no call is under way: the first call after it
  // went to sleep signals this auto-reset event (set by the filter before any call, null after).
  static void SetWatcherWake(HANDLE event);
  // Called by the watchdog when it finds no call under way: true when it may now wait for the
  // wake event without a time limit (the next call will signal it).
  static bool WatcherMaySleep();
};

}  // namespace plk
