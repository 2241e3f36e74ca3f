#pragma once
// Owns an open registry key and closes it once.
#include <windows.h>

#include <utility>

namespace plk {

class RegistryKey {
 public:
  RegistryKey() = default;
  // Opens an existing key; the owner holds nothing when that fails (status() tells why).
  RegistryKey(HKEY parent, const wchar_t* path, REGSAM access = KEY_READ)
      : status_(RegOpenKeyExW(parent, path, 0, access, &key_)) {
    if (status_ != ERROR_SUCCESS) key_ = nullptr;
  }
  // Opens the key, creating it when it does not exist yet.
  static RegistryKey Create(HKEY parent, const wchar_t* path, REGSAM access) {
    RegistryKey key;
    key.status_ = RegCreateKeyExW(parent, path, 0, nullptr, 0, access, nullptr, &key.key_, nullptr);
    if (key.status_ != ERROR_SUCCESS) key.key_ = nullptr;
    return key;
  }
  RegistryKey(RegistryKey&& o) noexcept
      : key_(std::exchange(o.key_, nullptr)), status_(std::exchange(o.status_, ERROR_INVALID_HANDLE)) {}
  RegistryKey& operator=(RegistryKey&& o) noexcept {
    if (this != &o) {
      reset();
      key_ = std::exchange(o.key_, nullptr);
      status_ = std::exchange(o.status_, ERROR_INVALID_HANDLE);
    }
    return *this;
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey() { reset(); }

  HKEY get() const { return key_; }
  explicit operator bool() const { return key_ != nullptr; }
  // What opening or creating the key returned.
  LSTATUS status() const { return status_; }
  void reset() {
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
  }

 private:
  HKEY key_ = nullptr;
  LSTATUS status_ = ERROR_INVALID_HANDLE;
};

}  // namespace plk
