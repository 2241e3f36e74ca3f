#pragma once
// Owns a VARIANT and clears it once.
#include <oleauto.h>

#include <cstdint>
#include <string>

#include "common/win/Bstr.h"

namespace plk {

// VariantClear below fails only on a VARIANT that holds garbage, which this owner never does.
class Variant {
 public:
  Variant() { VariantInit(&v_); }
  Variant(Variant&& o) noexcept : v_(o.v_) { VariantInit(&o.v_); }
  Variant& operator=(Variant&& o) noexcept {
    if (this != &o) {
      VariantClear(&v_);
      v_ = o.v_;
      VariantInit(&o.v_);
    }
    return *this;
  }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&v_); }

  static Variant Int(int32_t value) {
    Variant v;
    v.v_.vt = VT_I4;
    v.v_.lVal = value;
    return v;
  }
  static Variant Bool(bool value) {
    Variant v;
    v.v_.vt = VT_BOOL;
    v.v_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
  }
  static Variant Text(const std::wstring& value) {
    Variant v;
    v.v_.vt = VT_BSTR;
    v.v_.bstrVal = Bstr(value).release();
    return v;
  }

  VARIANT* get() { return &v_; }
  const VARIANT* get() const { return &v_; }
  // Clears the old value first, for use as an out parameter.
  VARIANT* put() {
    VariantClear(&v_);
    return &v_;
  }

 private:
  VARIANT v_;
};

}  // namespace plk
