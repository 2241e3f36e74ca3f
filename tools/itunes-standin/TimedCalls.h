#pragma once
// The call log with the times its calls arrived, as `--ctl log times` answers (CallLog's
// TimedText): a line a call, the arrival in milliseconds on the system's performance clock, a tab,
// then the call's line as the log writes it.
#include <cwchar>
#include <string>
#include <vector>

namespace standin {

struct TimedCall {
  double arrivedMs = 0;
  std::wstring line;  // "call app.NextTrack", "put app.SoundVolume 55", ...
};

// The lines with a time, in the log's order.
inline std::vector<TimedCall> ReadTimedCalls(const std::wstring& text) {
  std::vector<TimedCall> calls;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find(L'\n', at);
    if (end == std::wstring::npos) end = text.size();
    const size_t tab = text.find(L'\t', at);
    if (tab < end) calls.push_back({std::wcstod(text.c_str() + at, nullptr), text.substr(tab + 1, end - tab - 1)});
    at = end + 1;
  }
  return calls;
}

// Whether the call's line starts with `head` ("call app.NextTrack").
inline bool StartsWith(const TimedCall& call, const wchar_t* head) {
  return call.line.compare(0, std::wcslen(head), head) == 0;
}

}  // namespace standin
