#pragma once
// The output display: a borderless, click-through, translucent window over all others that shows
// a short text (and, for the current track, its album art) for a while, fading in and out.
//
// The window lives on the OSD thread, which runs the display time and the fades. `Show` draws on
// the caller's thread (the agent's main thread) and hands the finished picture to the OSD thread,
// which puts it on the window, shows it and arms the timers: a window's timers can only be set by
// the thread that owns it, and the picture is needed again for every fade step.
//
// Start-up:  StartThread(topMost) -> WaitForWindow(5000) -> SetSettings(master) -> Show(...)
// Shutdown:  StopThread() (the destructor does it too), then free the object.
#include <windows.h>

#include <atomic>
#include <string>

#include "agent/osd/LayeredPicture.h"
#include "common/Settings.h"
#include "common/win/UniqueHandle.h"

namespace plk {

class OsdWindow {
 public:
  OsdWindow();
  ~OsdWindow();
  OsdWindow(const OsdWindow&) = delete;
  OsdWindow& operator=(const OsdWindow&) = delete;

  // Starts the OSD thread, which creates the window, top-most when `topMost` (OSDTopMost of the
  // master settings now; it is not changed later). False when the thread cannot be started.
  bool StartThread(bool topMost);

  // Waits until the window exists, at most `timeoutMs`. Returns it, or null when the thread
  // ended without one or the time ran out; until a window exists, Show shows nothing.
  HWND WaitForWindow(DWORD timeoutMs);

  // Replaces the display's copy of the settings (at start-up and on every reload).
  void SetSettings(const Settings& settings);

  // Shows `text` (a track display with the art file `artPath` when trackDisplay is true): draws
  // it unless it equals the text drawn last, then shows the window, fades it in and arms the
  // display time, or pins it when OSDAlwaysUp is on. Does nothing when VisualFeedback is off.
  void Show(std::wstring text, bool trackDisplay, const std::wstring& artPath = std::wstring());

  // Makes the next Show draw even a text equal to the last one.
  void ForgetLastText();

  // Ends the OSD thread and its window, waiting at most `timeoutMs`. True when it has ended (or
  // never ran).
  bool StopThread(DWORD timeoutMs = 5000);

  HWND Window() const { return hwnd_.load(); }

  static DWORD WINAPI OsdThread(void* osdWindow);
  static LRESULT CALLBACK OsdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  struct ShowRequest;

  // Draws the text and makes it a picture for the window, at its place on the configured monitor.
  bool Render(const std::wstring& text, bool trackDisplay, const std::wstring& artPath, ShowRequest& request);

  // On the OSD thread:
  void CreateOutputWindow(bool topMost);
  LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void ShowOnWindow(ShowRequest* request);
  void OnFadeIn();
  void OnFadeOut();
  void OnDisplayTimeUp();
  void SetOpacity(int32_t level);

  Settings settingsCopy_{};       // written on the OSD thread once it runs; read by both
  int32_t fadeLevel_ = 0;         // OSD thread only: opacity reached by the last fade step
  std::wstring lastText_;         // caller's thread only: the text drawn last
  std::atomic<HWND> hwnd_{nullptr};

  LayeredPicture picture_;        // OSD thread only: the picture on the window
  POINT position_{0, 0};
  bool topMost_ = true;           // for the thread's start
  UniqueHandle thread_;
  DWORD threadId_ = 0;
  UniqueHandle windowReady_;      // set once the window exists
};

}  // namespace plk
