#pragma once
// Owns an open registry key and closes it once.
#include <windows.h>

#include <utility>

#include "common/win/HandleOwner.h"

namespace plk {

struct RegistryKeyTraits : NullMeansNone<HKEY> {
  static void Close(HKEY key) { RegCloseKey(key); }
};

class RegistryKey : public HandleOwner<RegistryKeyTraits> {
 public:
  RegistryKey() = default;
  // Opens an existing key; the owner holds nothing when that fails (status() tells why).
  RegistryKey(HKEY parent, const wchar_t* path, REGSAM access = KEY_READ)
      : status_(RegOpenKeyExW(parent, path, 0, access, out())) {
    if (status_ != ERROR_SUCCESS) release();
  }
  // Opens the key, creating it when it does not exist yet.
  static RegistryKey Create(HKEY parent, const wchar_t* path, REGSAM access) {
    RegistryKey key;
    key.status_ = RegCreateKeyExW(parent, path, 0, nullptr, 0, access, nullptr, key.out(), nullptr);
    if (key.status_ != ERROR_SUCCESS) key.release();
    return key;
  }
  // The status goes with the key, and one moved from tells it holds nothing.
  RegistryKey(RegistryKey&& o) noexcept
      : HandleOwner(std::move(o)), status_(std::exchange(o.status_, ERROR_INVALID_HANDLE)) {}
  RegistryKey& operator=(RegistryKey&& o) noexcept {
    HandleOwner::operator=(std::move(o));
    status_ = std::exchange(o.status_, ERROR_INVALID_HANDLE);
    return *this;
  }

  // What opening or creating the key returned.
  LSTATUS status() const { return status_; }

 private:
  LSTATUS status_ = ERROR_INVALID_HANDLE;
};

}  // namespace plk
