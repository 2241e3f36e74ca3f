#pragma once
// Every automation member records itself in the call log as it answers: a LoggedCall is made at
// the start of the member and written, with its result or failure, when the member returns.
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <type_traits>

#include "tools/itunes-standin/CallLog.h"
#include "tools/itunes-standin/StandinServer.h"

namespace standin {

class LoggedCall {
 public:
  LoggedCall(const wchar_t* verb, const std::wstring& object, const wchar_t* member)
      : line_(verb, object, member) {}
  LoggedCall(const LoggedCall&) = delete;
  LoggedCall& operator=(const LoggedCall&) = delete;
  ~LoggedCall() { StandinServer::Get().Log().Add(line_.Text(), line_.ArrivedMs()); }

  CallLine& Line() { return line_; }
  // Notes the outcome and hands it back, so a member can end with `return call.Done(hr);`.
  HRESULT Done(HRESULT hr) {
    if (FAILED(hr)) line_.Failed(hr);
    return hr;
  }

 private:
  CallLine line_;
};

// The start of a member of an object made for the library of `generation`: S_OK, or the failure
// to return at once (nowhere to answer; the library replaced since, E_FAIL). A place for an
// object is emptied first.
template <class T>
HRESULT CheckCall(LoggedCall& call, T* out, unsigned generation) {
  if (!out) return call.Done(E_POINTER);
  if constexpr (std::is_pointer_v<T>) *out = nullptr;
  if (generation != StandinServer::Get().Generation()) return call.Done(E_FAIL);
  return S_OK;
}

// Hands back the object a member found, made from `keys` and logged by its name; with none found,
// a success without an object ("null"), as the player answers.
template <class Object, class Interface, class... Keys>
HRESULT HandObject(LoggedCall& call, bool found, Interface** out, Keys... keys) {
  if (!found) {
    call.Line().Result(L"null");
    return S_OK;
  }
  *out = new Object(keys...);
  call.Line().Result(Object::NameOf(keys...));
  return S_OK;
}

// A fresh BSTR for an optional text: null stays null.
inline BSTR NewBstr(const OptText& text) {
  return text ? SysAllocStringLen(text->data(), static_cast<UINT>(text->size())) : nullptr;
}

inline std::wstring FromBstr(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : L""; }

}  // namespace standin
