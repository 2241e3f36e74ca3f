/*
 * Builds the text of each call record and keeps the latest records with their times. A CallLine
 * notes the arrival time when it is made, gathers arguments and an outcome, and is turned into one
 * line by Text. CallLog holds lines and times in two deques that must stay in step.
 */
#include "tools/itunes-standin/CallLog.h"

#include <cstdio>
#include <cwchar>

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

namespace standin {

// A null text gives null without quotes and an empty one gives two quotes, so the log tells them
// apart. Escaping line ends keeps a record on one line.
std::wstring Quoted(const OptText& text) {
  if (!text) return L"null";
  std::wstring out = L"\"";
  for (wchar_t c : *text) {
    switch (c) {
      case L'"': out += L"\\\""; break;
      case L'\\': out += L"\\\\"; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case L'\t': out += L"\\t"; break;
      default: out += c;
    }
  }
  return out + L"\"";
}

std::wstring FlagText(int16_t value) {
  // VARIANT_TRUE is -1, so a client that passes 1 is logged as 1, not as true.
  if (value == -1) return L"true";
  if (value == 0) return L"false";
  return std::to_wstring(value);
}

std::wstring HresultText(int32_t hr) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(hr));
  // The text always has 10 characters: 0x and eight digits.
  return std::wstring(buf, buf + 10);
}

double ClockMs() {
#ifdef _WIN32
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / frequency;
#else
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

CallLine::CallLine(const wchar_t* verb, const std::wstring& object, const wchar_t* member)
    : head_(std::wstring(verb) + L' ' + object + L'.' + member), arrivedMs_(ClockMs()) {}

std::wstring CallLine::Text() const {
  std::wstring line = head_ + args_;
  // Only negative codes are failures, and a failure hides any result already set.
  if (failure_ < 0)
    line += L" ! " + HresultText(failure_);
  else if (!result_.empty())
    line += L" = " + result_;
  return line;
}

void CallLog::Add(std::wstring line, double atMs) {
  // Both deques drop their oldest entry together, so times_[i] still belongs to lines_[i].
  if (lines_.size() >= kMaxLines) {
    lines_.pop_front();
    times_.pop_front();
  }
  lines_.push_back(std::move(line));
  times_.push_back(atMs < 0 ? ClockMs() : atMs);
}

std::wstring CallLog::TimedText() const {
  std::wstring out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    wchar_t time[32];
    std::swprintf(time, 32, L"%.3f\t", times_[i]);
    out += time + lines_[i] + L'\n';
  }
  return out;
}

std::wstring CallLog::Text() const {
  std::wstring out;
  for (const auto& l : lines_) out += l + L'\n';
  return out;
}

}  // namespace standin
