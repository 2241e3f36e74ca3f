#pragma once
// The input prompt: a keyboard-driven list drawn like the output display, for the commands that
// need an answer without opening a dialog (sleep timer, rating prompt, tags editor).
//
// Its window and everything it shows belong to the prompt thread, which takes the keys, draws and
// ends the prompt. `Ask` runs on the thread of the command that asks (the main thread or the
// player thread, one prompt at a time): it hands the request to the prompt thread and waits
// until the user presses Enter or Escape. How the asking thread waits is the agent's (the player
// thread serves iTunes' calls meanwhile); by default it only waits.
//
// A prompt never waits without end: it ends as if escaped when it cannot get the keyboard within
// kForegroundWaitMs, and when another program's window takes the keyboard from it. On its end
// the keyboard goes back to the window that had it.
//
// The thread, the window and the settings copy are the display thread's (DisplayThread.h); the
// keys, the keyboard focus and the answer are this class's.
//
// Start-up:  StartThread() -> WaitForWindow(5000) -> SetSettings(master) -> Ask(...)
// Shutdown:  StopThread() (the destructor does it too), then free the object.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

#include "render/DisplayScale.h"
#include "agent/osd/DisplayThread.h"
#include "agent/osd/DrawPrompt.h"
#include "agent/osd/PromptKeys.h"
#include "common/OsdGeometry.h"
#include "common/Settings.h"

namespace plk {

class InputPrompt : private DisplayThread::Owner {
 public:
  // How long a prompt goes on asking for the keyboard before it ends as escaped.
  static constexpr DWORD kForegroundWaitMs = 1000;

  // Waits for the prompt's answer, given its "IntakeDoneEvent"; returns once it is signalled.
  using AnswerWait = std::function<void(HANDLE doneEvent)>;

  InputPrompt();
  ~InputPrompt();
  InputPrompt(const InputPrompt&) = delete;
  InputPrompt& operator=(const InputPrompt&) = delete;

  // Starts the prompt thread, which creates the (hidden) window. False when it cannot start.
  bool StartThread() { return display_.Start(true); }
  // Waits until the window exists, at most `timeoutMs`; returns it or null.
  HWND WaitForWindow(DWORD timeoutMs) { return display_.WaitForWindow(timeoutMs); }
  // Ends the prompt thread and its window, waiting at most `timeoutMs`. False when the thread is
  // still running: the object must then stay, as its window can still get messages.
  bool StopThread(DWORD timeoutMs = 5000) { return display_.Stop(timeoutMs); }

  // Replaces the prompt's copy of the settings (at start-up and on every reload): the display's
  // fonts, colours and position, within the ranges the display can show.
  void SetSettings(const Settings& settings) { display_.SetSettings(settings); }
  void SetAnswerWait(AnswerWait wait) { answerWait_ = std::move(wait); }

  // Shows the prompt and waits for the answer: the index of the line Enter was pressed on, or -1
  // for Escape, with VisualFeedback off, when the prompt lost or never got the keyboard, or when
  // a prompt is already up (prompts never nest). The chosen values are in the caller's items
  // afterwards.
  int32_t Ask(const PromptRequest& request);

  // True while a prompt is up or a command holds the prompt (see Hold).
  bool Busy() const { return holds_ > 0; }

  // Held by a command across its prompts and its own message boxes, so that a second prompt
  // command arriving meanwhile (boxes run a message loop) is dropped rather than nested.
  class Hold {
   public:
    explicit Hold(InputPrompt& prompt) : prompt_(prompt) { ++prompt_.holds_; }
    ~Hold() { --prompt_.holds_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    InputPrompt& prompt_;
  };

  HWND Window() const { return display_.Window(); }

 private:
  // One prompt as Ask hands it over; it lives on the asking thread until the answer.
  struct Run {
    const PromptRequest* request = nullptr;
    HANDLE done = nullptr;   // the prompt's "IntakeDoneEvent"
    int32_t selection = -1;  // the answer, written before `done` is set
  };

  // Everything below runs on the prompt thread.
  LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy(HWND hwnd) override;
  // Starts the prompt: false when it ended at once (VisualFeedback off, no picture).
  bool Start(HWND hwnd, Run& run);
  // Lays out, draws and shows the running prompt; false when no picture could be made.
  bool RenderPrompt(HWND hwnd, bool first);
  void Finish();
  void Cancel(HWND hwnd, const wchar_t* why);
  void Present(HWND hwnd);
  void OnKeepForeground(HWND hwnd);
  bool OursInFront() const;
  void Hide(HWND hwnd);
  void OnGiveBack(HWND hwnd);
  void OnHandOver(HWND hwnd);
  void Conceal(HWND hwnd);

  std::wstring title_;
  PromptKeyState keys_;       // items, count, selection (the result) and Shift
  Run* run_ = nullptr;        // the running prompt; null when none
  PromptFonts fonts_;
  PixelRect workArea_;        // where the running prompt is placed
  DisplayScale scale_;        // and the DPI scale of its monitor
  HWND previousForeground_ = nullptr;  // where the keys go back to
  DWORD shownAt_ = 0;                  // when the running prompt began to ask for the keyboard
  bool holding_ = false;               // it has had the keyboard since kForegroundWaitMs
  HWND handingTo_ = nullptr;           // the ended prompt waits for this window to take the keys
  DWORD handOverSince_ = 0;

  // Main thread only.
  // Asked from the main thread (the sleep timer) and the player thread (ratings, tags).
  std::atomic<bool> asking_{false};
  std::atomic<int> holds_{0};
  AnswerWait answerWait_;

  DisplayThread display_;  // last: its thread ends before the members above go
};

}  // namespace plk
