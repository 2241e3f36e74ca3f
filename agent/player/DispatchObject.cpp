#include "agent/player/DispatchObject.h"

#include <cwchar>

#include "common/DiagnosticsLog.h"

namespace plk {

std::optional<DISPID> DispIdCache::Find(const wchar_t* name) const {
  for (const auto& [known, id] : ids_)
    if (known == name) return id;
  return std::nullopt;
}

void DispIdCache::Add(const wchar_t* name, DISPID id) { ids_.emplace_back(name, id); }

std::optional<DISPID> DispatchObject::IdOf(const wchar_t* name) const {
  if (std::optional<DISPID> id = cache_->Find(name)) return id;
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  if (FAILED(object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return std::nullopt;
  cache_->Add(name, id);
  return id;
}

HRESULT DispatchObject::Invoke(const wchar_t* name, WORD kind, VARIANT* arg, VARIANT* result) const {
  if (!object_) return E_POINTER;
  if (!link_ || !link_->alive) return RPC_E_DISCONNECTED;
  const std::optional<DISPID> id = IdOf(name);
  if (!id) return DISP_E_UNKNOWNNAME;

  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{};
  if (arg) {
    params.rgvarg = arg;
    params.cArgs = 1;
  }
  if (kind == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  // A property read with an argument (a collection's item) is a method call to some servers.
  const WORD flags = kind == DISPATCH_PROPERTYGET ? WORD(DISPATCH_PROPERTYGET | DISPATCH_METHOD) : kind;
  EXCEPINFO exception{};
  UINT argError = 0;
  HRESULT hr = object_->Invoke(*id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &exception, &argError);
  if (hr == DISP_E_EXCEPTION) {
    if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    if (FAILED(exception.scode)) hr = exception.scode;
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
  }
  if (FAILED(hr)) LogF("com", L"%ls failed: 0x%08lX", name, static_cast<unsigned long>(hr));
  return hr;
}

namespace {

// The value as the wanted type, whatever type the server chose to answer in.
bool Coerce(Variant& value, VARTYPE type) {
  if (value.get()->vt == type) return true;
  Variant converted;
  if (FAILED(VariantChangeType(converted.get(), value.get(), 0, type))) return false;
  value = std::move(converted);
  return true;
}

}  // namespace

std::optional<std::wstring> DispatchObject::GetText(const wchar_t* name) const {
  Variant value;
  if (FAILED(Invoke(name, DISPATCH_PROPERTYGET, nullptr, value.put()))) return std::nullopt;
  if (value.get()->vt == VT_EMPTY || value.get()->vt == VT_NULL || !Coerce(value, VT_BSTR)) return std::nullopt;
  const BSTR text = value.get()->bstrVal;
  if (!text) return std::nullopt;
  return std::wstring(text, SysStringLen(text));
}

std::optional<int32_t> DispatchObject::GetInt(const wchar_t* name) const {
  Variant value;
  if (FAILED(Invoke(name, DISPATCH_PROPERTYGET, nullptr, value.put())) || !Coerce(value, VT_I4))
    return std::nullopt;
  return static_cast<int32_t>(value.get()->lVal);
}

std::optional<bool> DispatchObject::GetBool(const wchar_t* name) const {
  Variant value;
  if (FAILED(Invoke(name, DISPATCH_PROPERTYGET, nullptr, value.put())) || !Coerce(value, VT_BOOL))
    return std::nullopt;
  return value.get()->boolVal != VARIANT_FALSE;
}

DispatchObject DispatchObject::GetObject(const wchar_t* name, DispIdCache& cacheOfResult, VARIANT* arg) const {
  Variant value;
  if (FAILED(Invoke(name, DISPATCH_PROPERTYGET, arg, value.put()))) return {};
  ComPtr<IDispatch> object;
  const VARIANT& v = *value.get();
  if (v.vt == VT_DISPATCH)
    object = ComPtr<IDispatch>::Share(v.pdispVal);
  else if (v.vt == VT_UNKNOWN && v.punkVal)
    v.punkVal->QueryInterface(IID_IDispatch, object.put_void());
  if (!object) return {};
  return DispatchObject(std::move(object), link_, cacheOfResult);
}

bool DispatchObject::Call(const wchar_t* name, VARIANT* arg) const {
  Variant ignored;
  return SUCCEEDED(Invoke(name, DISPATCH_METHOD, arg, ignored.put()));
}

bool DispatchObject::Put(const wchar_t* name, Variant value) const {
  return SUCCEEDED(Invoke(name, DISPATCH_PROPERTYPUT, value.get(), nullptr));
}

}  // namespace plk
