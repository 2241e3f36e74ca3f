/*
 * Wraps late-bound COM calls so that a test can make one and check it in a single expression. Get,
 * Put and Call pick the flags for Invoke, which returns the HRESULT, any exception code and the
 * value together. The readers on the result check the VARIANT's type first and convert nothing.
 */
#pragma once
// Reaches the player's objects the way the agent does: members by name through IDispatch.
#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <initializer_list>
#include <string>

namespace standin_test {

using Microsoft::WRL::ComPtr;

// A VARIANT that clears itself.
struct Var {
  VARIANT v;
  Var() { VariantInit(&v); }
  explicit Var(long n) { VariantInit(&v); v.vt = VT_I4; v.lVal = n; }
  // A null pointer stays a null BSTR, which IsNullText tells apart from an empty one.
  explicit Var(const wchar_t* s) { VariantInit(&v); v.vt = VT_BSTR; v.bstrVal = s ? SysAllocString(s) : nullptr; }
  static Var Flag(bool on) { Var r; r.v.vt = VT_BOOL; r.v.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE; return r; }
  Var(const Var&) = delete;
  Var& operator=(const Var&) = delete;
  // The source is emptied so that just one destructor frees the string or releases the object.
  Var(Var&& o) noexcept : v(o.v) { VariantInit(&o.v); }
  ~Var() { VariantClear(&v); }
};

struct CallResult {
  HRESULT hr = E_FAIL;   // what Invoke returned
  HRESULT scode = S_OK;  // EXCEPINFO's code when hr is DISP_E_EXCEPTION
  Var value;
  bool ok() const { return SUCCEEDED(hr); }
  // Other types, including the empty value of a failed call, give -99999, so a comparison with an
  // expected number fails.
  long Long() const { return value.v.vt == VT_I4 ? value.v.lVal : -99999; }
  bool Bool() const { return value.v.vt == VT_BOOL && value.v.boolVal != VARIANT_FALSE; }
  bool IsNullText() const { return value.v.vt == VT_BSTR && value.v.bstrVal == nullptr; }
  std::wstring Text() const {
    return value.v.vt == VT_BSTR && value.v.bstrVal ? std::wstring(value.v.bstrVal, SysStringLen(value.v.bstrVal)) : L"";
  }
  ComPtr<IDispatch> Object() const {
    ComPtr<IDispatch> d;
    // The assignment adds a reference, so the object outlives this result.
    if (value.v.vt == VT_DISPATCH) d = value.v.pdispVal;
    return d;
  }
};

// flags: DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT; args in call order.
CallResult Invoke(IDispatch* object, const wchar_t* name, WORD flags, std::initializer_list<const Var*> args = {});

inline CallResult Get(IDispatch* o, const wchar_t* name, std::initializer_list<const Var*> args = {}) {
  return Invoke(o, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args);
}
inline CallResult Put(IDispatch* o, const wchar_t* name, const Var& value) {
  return Invoke(o, name, DISPATCH_PROPERTYPUT, {&value});
}
inline CallResult Call(IDispatch* o, const wchar_t* name, std::initializer_list<const Var*> args = {}) {
  return Invoke(o, name, DISPATCH_METHOD, args);
}

}  // namespace standin_test
