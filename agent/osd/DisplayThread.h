#pragma once
// A display window on a thread of its own, as the output display and the input prompt have it: a
// borderless, click-through layered window that takes no part in the task bar, created hidden by
// the thread, which then runs its messages until the window is destroyed.
//
// What every display needs is here: the window class and the window procedure, starting and
// stopping the thread (the stop waits a bounded time, so that a window procedure that hangs does
// not hang the agent's exit), the display's copy of the settings and its hand-over to the thread,
// the box about a font that cannot be made, and the picture on the window. What a display does
// with its window is its owner's: the messages this class does not handle itself go to the
// owner's procedure, on the display thread.
//
// Start-up:  Start(topMost) -> WaitForWindow(5000) -> SetSettings(master) -> ...
// Shutdown:  Stop(5000) (the destructor does it too, waiting without limit if it must).
// The owner keeps this object as its last member, so that the thread has ended before any of
// the owner's other members goes.
#include <windows.h>

#include <atomic>
#include <string>

#include "agent/osd/LayeredPicture.h"
#include "common/Settings.h"
#include "common/win/UniqueHandle.h"

namespace plk {

class DisplayThread {
 public:
  // What tells one display from another.
  struct Kind {
    const wchar_t* className;
    const wchar_t* windowTitle;
    const wchar_t* fontErrorCaption;  // the box shown when the display's font cannot be made
    const wchar_t* fontErrorText;
  };

  // The display's own part, called on the display thread.
  class Owner {
   public:
    // Every message but those of the window's life, the settings and the font box.
    virtual LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // The window is being destroyed (the thread ends after it): timers, and whoever still waits.
    virtual void OnDestroy(HWND hwnd) = 0;

   protected:
    ~Owner() = default;
  };

  DisplayThread(const Kind& kind, Owner& owner);
  ~DisplayThread();
  DisplayThread(const DisplayThread&) = delete;
  DisplayThread& operator=(const DisplayThread&) = delete;

  // Starts the thread, which creates the window, top-most when `topMost`. False when the thread
  // cannot be started; true at once when it runs already.
  bool Start(bool topMost);
  // Whether the window was made top-most at the start.
  bool TopMost() const { return topMost_; }

  // Waits until the window exists, at most `timeoutMs`. Returns it, or null when the thread
  // ended without one or the time ran out.
  HWND WaitForWindow(DWORD timeoutMs);

  // Ends the thread and its window, waiting at most `timeoutMs`. True when it has ended (or
  // never ran). False when it is still running: its window can still get messages, so this
  // object and its owner must stay until the process ends.
  bool Stop(DWORD timeoutMs);

  HWND Window() const { return hwnd_.load(); }

  // Replaces the display's copy of the settings, each display field brought into the range the
  // display can show (DisplayRanges.h). Once the window exists the copy is replaced on the
  // display thread between two of its messages, so that the thread never reads it half written;
  // the caller waits for that.
  void SetSettings(const Settings& settings);
  // The copy: read on the display thread, and on the thread that calls SetSettings.
  const Settings& settings() const { return settings_; }

  // Tells the user, once for each font in a row, that no font could be made for it: logs "no font
  // for <font>" under `source` and has the display thread show the box from its message loop, so
  // that the display goes on meanwhile. A font that could be made ends the row. `font` describes
  // the font setting the display uses; always called from the same thread.
  void ReportFontError(bool fontFailed, const std::wstring& font, const char* source);

  // On the display thread: keeps `picture` as the window's, to be put at `position` by the next
  // SetOpacity (a display that fades in puts it there with the fade's first step).
  void SetPicture(LayeredPicture picture, POINT position);
  // Puts the kept picture on the window with the constant alpha `opacity`: a layered window takes
  // a new constant alpha only together with its picture. False when there is none or the window
  // did not take it; the window's refusal is logged once for each picture.
  bool SetOpacity(BYTE opacity);
  // Both at once.
  bool ShowPicture(LayeredPicture picture, POINT position, BYTE opacity);

 private:
  static DWORD WINAPI ThreadMain(void* displayThread);
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void CreateDisplayWindow();
  LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  const Kind kind_;
  Owner& owner_;
  Settings settings_{};
  std::wstring failedFont_;   // the font the box was last shown for
  LayeredPicture picture_;    // display thread only: the picture on the window
  POINT position_{0, 0};
  bool applyFailureLogged_ = false;  // display thread only: the picture's refusal is in the log
  bool topMost_ = true;       // for the thread's start
  std::atomic<HWND> hwnd_{nullptr};
  DWORD threadId_ = 0;
  UniqueHandle windowReady_;  // set once the window exists
  UniqueHandle thread_;
};

}  // namespace plk
