#pragma once
// The output display: a borderless, click-through, translucent window over all others that shows
// a short text (and, for the current track, its album art) for a while, fading in and out.
//
// The window lives on the OSD thread, which runs the display time and the fades. `Show` draws on
// the caller's thread (the agent's main thread) and hands the finished picture to the OSD thread,
// which puts it on the window, shows it and arms the timers: a window's timers can only be set by
// the thread that owns it, and the picture is needed again for every fade step.
//
// The thread, the window and the settings copy are the display thread's (DisplayThread.h); the
// fades and the display time are this class's.
//
// Start-up:  StartThread(topMost) -> WaitForWindow(5000) -> SetSettings(master) -> Show(...)
// Shutdown:  StopThread() (the destructor does it too), then free the object, unless the thread
//            did not end in time: then the object stays until the process ends.
#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "agent/osd/DisplayThread.h"
#include "common/Settings.h"

namespace plk {

class OsdWindow : private DisplayThread::Owner {
 public:
  OsdWindow();
  ~OsdWindow();
  OsdWindow(const OsdWindow&) = delete;
  OsdWindow& operator=(const OsdWindow&) = delete;

  // Starts the OSD thread, which creates the window, top-most when `topMost` (OSDTopMost of the
  // master settings now; it is not changed later). False when the thread cannot be started.
  bool StartThread(bool topMost) { return display_.Start(topMost); }

  // Waits until the window exists, at most `timeoutMs`. Returns it, or null when the thread
  // ended without one or the time ran out; until a window exists, Show shows nothing.
  HWND WaitForWindow(DWORD timeoutMs) { return display_.WaitForWindow(timeoutMs); }

  // Replaces the display's copy of the settings (at start-up and on every reload), each display
  // field brought into the range the display can show (DisplayRanges.h).
  void SetSettings(const Settings& settings);

  // Shows `text` (a track display with the art file `artPath` when trackDisplay is true): draws
  // it unless it equals the text drawn last, then shows the window, fades it in and arms the
  // display time, or pins it when OSDAlwaysUp is on. Does nothing when VisualFeedback is off.
  void Show(std::wstring text, bool trackDisplay, const std::wstring& artPath = std::wstring());

  // Whether automatic displays (a new track) are to stay hidden now: a full-screen program is in
  // front and "Stay hidden over full-screen programs" is on. A key's own display still shows.
  bool QuietForFullScreen() const;
  // Draws a track display ahead of its Show: `text` with the cover read from `artFile`, kept for
  // the Show of that text with the cover file `shownAs` (the name the file will have by then),
  // which then puts it up without drawing. One is kept; an empty text forgets it. On the
  // thread that calls Show.
  void Prepare(std::wstring text, const std::wstring& artFile, const std::wstring& shownAs);

  // Whether the next Show starts a fade-in of the hidden display (fades on, not pinned).
  bool FadesInFromHidden() const;

  // How long the last Show that drew a track with its cover took, from the call to the picture on the
  // window (the drawing and the apply); 0 before the first.
  double CoverShowMs() const { return coverShowMs_.load(); }

  // Makes the next Show draw even a text equal to the last one.
  void ForgetLastText();

  // Ends the OSD thread and its window, waiting at most `timeoutMs`. True when it has ended (or
  // never ran). False when the thread is still running: the object must then stay, as its window
  // can still get messages (the destructor would wait for the thread without limit).
  bool StopThread(DWORD timeoutMs = 5000) { return display_.Stop(timeoutMs); }

  // Called on the OSD thread each time a picture or an opacity has been put on the window, for
  // measuring how soon a text reaches the screen. Set it while the display is idle.
  using AppliedHook = void (*)(void* context, BYTE opacity);
  void OnPictureApplied(AppliedHook hook, void* context);

  HWND Window() const { return display_.Window(); }
  // The opacity the last fade step reached (0 to 255, briefly above while fading in).
  int32_t FadeLevel() const { return fadeLevel_.load(); }

 private:
  struct ShowRequest;

  // Draws the text and makes it a picture for the window, at its place on the configured monitor.
  bool Render(const std::wstring& text, bool trackDisplay, const std::wstring& artPath, ShowRequest& request);

  // On the OSD thread:
  LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy(HWND hwnd) override;
  void ShowOnWindow(ShowRequest* request);
  void OnFadeIn();
  // One fade-in step; clears fadingIn_ at the last. True when it applied an opacity.
  bool StepFadeIn();
  void OnFadeOut();
  void OnDisplayTimeUp();
  void SetOpacity(int32_t level);

  std::atomic<double> coverShowMs_{0};
  std::atomic<int32_t> fadeLevel_{0};  // written by the OSD thread only: opacity of the last fade step
  bool fadingIn_ = false;         // OSD thread only: the fade-in timer runs
  bool fadeOutAfterFadeIn_ = false;  // OSD thread only: the display time ended during the fade-in
  // Two threads show on the display (the main thread and the player thread): one at a time, each
  // call drawing on its own thread as far as the picture is made, then handing it over.
  mutable std::recursive_mutex callers_;  // recursive: a sent message may show again inside a show
  std::wstring lastText_;         // callers' (under callers_): the text drawn last
  std::wstring lastArt_;          // callers' (under callers_): the cover drawn with it, if any
  std::wstring lastArtStamp_;     // callers' (under callers_): that file's size and time, as each track's cover has the same name
  struct Prepared {
    std::wstring text, art;
    std::unique_ptr<ShowRequest> request;
  };
  Prepared prepared_;             // callers' (under callers_): a track display drawn ahead
  AppliedHook appliedHook_ = nullptr;
  void* appliedContext_ = nullptr;
  DisplayThread display_;         // last: its thread ends before the members above go
};

}  // namespace plk
