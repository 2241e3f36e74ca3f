#include "common/win/SystemError.h"

#include <cwchar>

namespace plk {

namespace {

// WinINet's codes (INTERNET_ERROR_BASE 12000 to INTERNET_ERROR_LAST) are in its own message table.
constexpr DWORD kInternetFirst = 12000;
constexpr DWORD kInternetLast = 12999;

std::wstring MessageFrom(DWORD flags, HMODULE module, DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | flags, module,
                                      code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  std::wstring message = length > 0 && text ? std::wstring(text, length) : std::wstring();
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
    message.pop_back();
  return message;
}

}  // namespace

std::wstring SystemMessage(DWORD code) {
  // Saved and put back: looking the words up must not change what the caller's thread reports.
  const DWORD saved = GetLastError();
  std::wstring message = MessageFrom(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code);
  if (message.empty() && code >= kInternetFirst && code <= kInternetLast) {
    if (HMODULE wininet = GetModuleHandleW(L"wininet.dll"))
      message = MessageFrom(FORMAT_MESSAGE_FROM_HMODULE, wininet, code);
  }
  SetLastError(saved);
  return message;
}

std::wstring SystemError::Describe() const {
  wchar_t number[32];
  if (hresult_)
    std::swprintf(number, 32, L"hr 0x%08lX", static_cast<unsigned long>(value_));
  else
    std::swprintf(number, 32, L"error %lu", static_cast<unsigned long>(value_));
  const std::wstring message = SystemMessage(value_);
  return message.empty() ? std::wstring(number) : std::wstring(number) + L": " + message;
}

void SystemError::Log(LogLevel level, const char* category, const char* event, std::wstring_view detail,
                      SourcePlace where) const {
  LogEventWithCause(level, category, event, detail, Describe(), where);
}

}  // namespace plk
