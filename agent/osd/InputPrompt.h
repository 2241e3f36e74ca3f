#pragma once
// The input prompt: a keyboard-driven list drawn like the output display, for the commands that
// need an answer without opening a dialog (sleep timer, rating prompt, tags editor).
//
// Its window lives on the prompt thread, which takes the keys and redraws. `Ask` runs on the main
// thread: it draws the first picture, brings the window to the front and waits until the user
// presses Enter or Escape. How the main thread waits is the agent's (it serves iTunes' calls
// meanwhile); by default it only waits.
//
// Start-up:  StartThread() -> WaitForWindow(5000) -> SetSettings(master) -> Ask(...)
// Shutdown:  StopThread() (the destructor does it too), then free the object.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

#include "agent/osd/DisplayScale.h"
#include "agent/osd/DrawPrompt.h"
#include "agent/osd/OsdGeometry.h"
#include "agent/osd/PromptKeys.h"
#include "common/Settings.h"
#include "common/win/UniqueHandle.h"

namespace plk {

class InputPrompt {
 public:
  // Waits for the prompt's answer, given its "IntakeDoneEvent"; returns once it is signalled.
  using AnswerWait = std::function<void(HANDLE doneEvent)>;

  InputPrompt();
  ~InputPrompt();
  InputPrompt(const InputPrompt&) = delete;
  InputPrompt& operator=(const InputPrompt&) = delete;

  // Starts the prompt thread, which creates the (hidden) window. False when it cannot start.
  bool StartThread();
  // Waits until the window exists, at most `timeoutMs`; returns it or null.
  HWND WaitForWindow(DWORD timeoutMs);
  // Ends the prompt thread and its window, waiting at most `timeoutMs`. False when the thread is
  // still running: the object must then stay, as its window can still get messages.
  bool StopThread(DWORD timeoutMs = 5000);

  // Replaces the prompt's copy of the settings (at start-up and on every reload).
  void SetSettings(const Settings& settings);
  void SetAnswerWait(AnswerWait wait) { answerWait_ = std::move(wait); }

  // Shows the prompt and waits for the answer: the index of the line Enter was pressed on, or -1
  // for Escape, with VisualFeedback off, or when a prompt is already up (prompts never nest).
  // The chosen values are in the caller's items afterwards.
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

  HWND Window() const { return hwnd_.load(); }

  // Lays out, draws and shows the running prompt; on the main thread for the first picture, on
  // the prompt thread after each key that changed it.
  void RenderPrompt();

  static DWORD WINAPI PromptThread(void* inputPrompt);
  static LRESULT CALLBACK PromptWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  void CreatePromptWindow();
  LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void Finish();
  void ReportFontError(bool fontFailed);
  void TakeForeground(HWND hwnd);
  void OnKeepForeground(HWND hwnd);
  void Hide(HWND hwnd);
  void OnGiveBackForeground(HWND hwnd);

  Settings settingsCopy_{};   // replaced on the prompt thread once it runs
  std::wstring title_;
  PromptKeyState keys_;       // items, count, selection (the result) and Shift
  HANDLE doneEvent_ = nullptr;  // the running prompt's "IntakeDoneEvent"; owned by Ask
  std::wstring failedFont_;   // the font setting the box was last shown for
  PromptFonts fonts_;         // used by whichever thread draws; never by both at once
  PixelRect workArea_;        // where the running prompt is placed
  DisplayScale scale_;        // and the DPI scale of its monitor
  HWND previousForeground_ = nullptr;  // prompt thread only: where the keys go back to
  int focusChecks_ = 0;                // prompt thread only
  std::atomic<HWND> hwnd_{nullptr};
  int holds_ = 0;             // main thread only
  AnswerWait answerWait_;

  UniqueHandle thread_;
  DWORD threadId_ = 0;
  UniqueHandle windowReady_;
};

}  // namespace plk
