#pragma once
// The client's end of the control channel (ControlProtocol.h): a message-only window that takes
// the player's answer, and one request at a time. For `iTunes.exe --ctl` and for the benchmarks
// that drive the player beside their own clients.
#include <windows.h>

#include <string>
#include <vector>

#include "tools/itunes-standin/ControlProtocol.h"

namespace standin {

class ControlChannel {
 public:
  ControlChannel() = default;
  ~ControlChannel() {
    if (reply_) DestroyWindow(reply_);
  }
  ControlChannel(const ControlChannel&) = delete;
  ControlChannel& operator=(const ControlChannel&) = delete;

  // Sends one request, its arguments one after another, to the running player and waits up to
  // `timeoutMs` for the answer; kControlOk or the player's own status when it answered.
  DWORD Send(const std::vector<std::wstring>& args, UINT timeoutMs) {
    received_ = false;
    status_ = kControlNoAnswer;
    text_.clear();
    const HWND player = FindWindowW(L"iTunes", nullptr);
    if (!player) return status_ = kControlNotRunning;
    if (!reply_ && !CreateReplyWindow()) return status_;
    std::wstring payload;
    for (const std::wstring& arg : args) payload += arg + L'\0';
    COPYDATASTRUCT request = {kControlRequest, static_cast<DWORD>(payload.size() * sizeof(wchar_t)), payload.data()};
    DWORD_PTR result = 0;
    const bool sent = SendMessageTimeoutW(player, WM_COPYDATA, reinterpret_cast<WPARAM>(reply_),
                                          reinterpret_cast<LPARAM>(&request), SMTO_NORMAL, timeoutMs, &result) != 0;
    if (!sent || !received_) status_ = kControlNoAnswer;
    return status_;
  }

  // The same for a command written in one line, its words separated by blanks; whether the player
  // answered (whatever its status).
  bool Send(const wchar_t* line, UINT timeoutMs = 10000) {
    std::vector<std::wstring> args(1);
    for (const wchar_t* c = line; *c; ++c)
      if (*c == L' ') args.emplace_back();
      else args.back() += *c;
    const DWORD status = Send(args, timeoutMs);
    return status != kControlNotRunning && status != kControlNoAnswer;
  }

  // The last answer's text (empty without one).
  const std::wstring& Answer() const { return text_; }

 private:
  bool CreateReplyWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ReplyProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"iTunesStandinControlReply";
    RegisterClassW(&wc);  // already there on a second channel
    reply_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (reply_) SetWindowLongPtrW(reply_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return reply_ != nullptr;
  }

  static LRESULT CALLBACK ReplyProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<ControlChannel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (msg != WM_COPYDATA || !self) return DefWindowProcW(window, msg, wp, lp);
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    self->received_ = true;
    self->status_ = static_cast<DWORD>(data->dwData);
    if (data->lpData) self->text_.assign(static_cast<const wchar_t*>(data->lpData), data->cbData / sizeof(wchar_t));
    return TRUE;
  }

  HWND reply_ = nullptr;
  bool received_ = false;
  DWORD status_ = kControlNoAnswer;
  std::wstring text_;
};

}  // namespace standin
