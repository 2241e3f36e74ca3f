#pragma once
// Owns a BSTR and frees it once.
#include <oleauto.h>

#include <string>
#include <utility>

namespace plk {

class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(const std::wstring& text)
      : b_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  // Takes over a string someone handed us to free (an out parameter, an EXCEPINFO field).
  static Bstr Adopt(BSTR b) {
    Bstr owned;
    owned.b_ = b;
    return owned;
  }
  Bstr(Bstr&& o) noexcept : b_(std::exchange(o.b_, nullptr)) {}
  Bstr& operator=(Bstr&& o) noexcept {
    if (this != &o) {
      SysFreeString(b_);
      b_ = std::exchange(o.b_, nullptr);
    }
    return *this;
  }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(b_); }

  BSTR get() const { return b_; }
  // Hands the string to someone who will free it (a VARIANT).
  BSTR release() { return std::exchange(b_, nullptr); }

 private:
  BSTR b_ = nullptr;
};

}  // namespace plk
