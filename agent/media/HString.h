#pragma once
// Owns one Windows Runtime string (HSTRING) and deletes it once. A null HSTRING is the empty
// string, so an owner holding none reads as empty too.
#include <windows.h>

#include <winstring.h>

#include <string>
#include <utility>

namespace plk {

class HString {
 public:
  HString() = default;
  explicit HString(const std::wstring& text) {
    if (FAILED(WindowsCreateString(text.c_str(), static_cast<UINT32>(text.size()), &s_))) s_ = nullptr;
  }
  ~HString() { reset(); }
  HString(const HString&) = delete;
  HString& operator=(const HString&) = delete;
  HString(HString&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
  HString& operator=(HString&& o) noexcept {
    if (this != &o) {
      reset();
      s_ = std::exchange(o.s_, nullptr);
    }
    return *this;
  }

  HSTRING get() const { return s_; }
  // For an out parameter: lets go of the current string first.
  HSTRING* put() {
    reset();
    return &s_;
  }
  void reset() {
    if (HSTRING s = std::exchange(s_, nullptr)) WindowsDeleteString(s);
  }
  // The text, cut at `maxLength` characters: a session's texts come from another program.
  std::wstring Text(size_t maxLength = 4096) const {
    UINT32 length = 0;
    const wchar_t* raw = WindowsGetStringRawBuffer(s_, &length);
    if (!raw) return std::wstring();
    return std::wstring(raw, length < maxLength ? length : maxLength);
  }

 private:
  HSTRING s_ = nullptr;
};

}  // namespace plk
