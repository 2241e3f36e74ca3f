#pragma once
// What a failed system call left behind, a Win32 error code or an HRESULT, with the system's
// words for it, and the one way to log such a failure:
//   SystemError::Last().Log(LogLevel::Warning, "tray", "tray-icon-not-added", L"NIM_ADD");
// Last() reads the thread's last error where it is written, before the detail is worked out (the
// object is made before the call's arguments), so a detail that calls the system cannot hide it.
#include <windows.h>

#include <string>
#include <string_view>

#include "common/DiagnosticsLog.h"

namespace plk {

class SystemError {
 public:
  static SystemError Last(DWORD code = GetLastError()) { return SystemError(false, code); }
  // A code a call returned rather than left behind (the registry's, WinINet's own).
  static SystemError Code(DWORD code) { return SystemError(false, code); }
  static SystemError HResult(HRESULT hr) { return SystemError(true, static_cast<DWORD>(hr)); }

  bool isHResult() const { return hresult_; }
  DWORD value() const { return value_; }

  // "error 5: Access is denied." or "hr 0x80040154: Class not registered"; the number alone when
  // the system has no words for it.
  std::wstring Describe() const;

  // One entry: the event, its level, the detail, this cause and the caller's source place.
  void Log(LogLevel level, const char* category, const char* event, std::wstring_view detail = {},
           SourcePlace where = SourcePlace::Here()) const;

 private:
  SystemError(bool hresult, DWORD value) : hresult_(hresult), value_(value) {}
  bool hresult_;
  DWORD value_;
};

// The system's text for a Win32 error code or an HRESULT (WinINet's codes from its own table),
// without the line break it ends in; empty when there is none.
std::wstring SystemMessage(DWORD code);

}  // namespace plk
