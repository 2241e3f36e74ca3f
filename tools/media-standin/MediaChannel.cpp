#include "tools/media-standin/MediaChannel.h"

namespace mediastandin {

namespace {

struct Reply {
  bool received = false;
  DWORD status = kMediaNoAnswer;
  std::wstring text;
};

LRESULT CALLBACK ReplyProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COPYDATA) {
    auto* reply = reinterpret_cast<Reply*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    if (reply && data) {
      reply->received = true;
      reply->status = static_cast<DWORD>(data->dwData);
      if (data->lpData) reply->text.assign(static_cast<const wchar_t*>(data->lpData), data->cbData / sizeof(wchar_t));
    }
    return TRUE;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

const wchar_t kReplyClass[] = L"PlektraMediaAppReply";

void RegisterReplyClass() {
  static const bool registered = [] {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ReplyProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kReplyClass;
    return RegisterClassW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  (void)registered;
}

BOOL CALLBACK CollectApp(HWND window, LPARAM lp) {
  wchar_t cls[32] = {};
  GetClassNameW(window, cls, 32);
  if (lstrcmpW(cls, kMediaAppClass) == 0) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(window);
  return TRUE;
}

}  // namespace

MediaStatus AskMediaApp(HWND app, const std::vector<std::wstring>& args, DWORD timeoutMs, std::wstring& reply) {
  reply.clear();
  if (!app || !IsWindow(app)) return kMediaNotRunning;
  RegisterReplyClass();
  Reply answer;
  HWND replyWindow = CreateWindowExW(0, kReplyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
  if (!replyWindow) return kMediaNoAnswer;
  SetWindowLongPtrW(replyWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&answer));
  std::wstring payload;
  for (const auto& a : args) payload += a + L'\0';
  COPYDATASTRUCT request = {kMediaRequest, static_cast<DWORD>(payload.size() * sizeof(wchar_t)), &payload[0]};
  DWORD_PTR result = 0;
  const LRESULT sent = SendMessageTimeoutW(app, WM_COPYDATA, reinterpret_cast<WPARAM>(replyWindow),
                                           reinterpret_cast<LPARAM>(&request), SMTO_NORMAL, timeoutMs, &result);
  DestroyWindow(replyWindow);
  if (!sent || !answer.received) return kMediaNoAnswer;
  reply = std::move(answer.text);
  return static_cast<MediaStatus>(answer.status);
}

std::vector<HWND> MediaAppWindows() {
  std::vector<HWND> apps;
  EnumWindows(CollectApp, reinterpret_cast<LPARAM>(&apps));
  return apps;
}

std::wstring StateValue(const std::wstring& state, const std::wstring& key) {
  const std::wstring head = key + L"=";
  size_t at = 0;
  while (at < state.size()) {
    size_t end = state.find(L'\n', at);
    if (end == std::wstring::npos) end = state.size();
    if (state.compare(at, head.size(), head) == 0) return state.substr(at + head.size(), end - at - head.size());
    at = end + 1;
  }
  return std::wstring();
}

}  // namespace mediastandin
