#pragma once
// Makes the calling thread a COM single-threaded apartment for the owner's life.
#include <objbase.h>

#include "common/win/SystemError.h"

namespace plk {

class ComApartment {
 public:
  ComApartment() {
    const HRESULT hr = CoInitialize(nullptr);
    initialised_ = SUCCEEDED(hr);
    if (!initialised_) SystemError::HResult(hr).Log(LogLevel::Error, "com", "com-not-initialised", L"CoInitialize");
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (initialised_) CoUninitialize();  // returns nothing
  }

 private:
  bool initialised_ = false;
};

}  // namespace plk
