#pragma once
// Posting a message that must arrive: a job for a thread's window, news for the agent's main
// window. A post fails when the window is gone or its queue is full (10,000 messages: a thread
// that has stopped taking them), and what the message stood for is then lost, which the log says:
//   PostOrLog(shell_, WM_PLAYERCHANGED, 0, 0, "player", "player-news-not-posted");
#include <windows.h>

#include "common/DiagnosticsLog.h"
#include "common/win/SystemError.h"

namespace plk {

// PostMessageW; false, after logging `event` under `category` with the message's number, the
// system's cause and the caller's place, when the message could not be posted.
inline bool PostOrLog(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* category,
                      const char* event, SourcePlace where = SourcePlace::Here()) {
  if (PostMessageW(window, message, wParam, lParam)) return true;
  SystemError::Last().Log(LogLevel::Warning, category, event, FormatText(L"message 0x%X", message), where);
  return false;
}

}  // namespace plk
