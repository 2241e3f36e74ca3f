#pragma once
// A late-bound iTunes object: every member is reached through IDispatch by its name, the name
// looked up once per interface and then taken from a cache. Every object obtained from iTunes
// shares a link with the application object it came from; once the bridge lets go of iTunes
// the link is cut, and calls through any object still held anywhere fail at once instead of
// keeping iTunes busy.
#include <oaidl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "agent/player/ComPtr.h"
#include "agent/player/Variant.h"

namespace plk {

// The DISPIDs of one iTunes interface by member name. Names are fixed per interface, so one
// cache serves every object of that interface, across reconnects.
class DispIdCache {
 public:
  std::optional<DISPID> Find(const wchar_t* name) const;
  void Add(const wchar_t* name, DISPID id);

 private:
  std::vector<std::pair<std::wstring, DISPID>> ids_;
};

// Whether the connection that objects were obtained through is still wanted.
struct DispatchLink {
  bool alive = true;
};

class DispatchObject {
 public:
  DispatchObject() = default;
  DispatchObject(ComPtr<IDispatch> object, std::shared_ptr<DispatchLink> link, DispIdCache& cache)
      : object_(std::move(object)), link_(std::move(link)), cache_(&cache) {}

  explicit operator bool() const { return static_cast<bool>(object_); }
  IDispatch* get() const { return object_.get(); }
  const std::shared_ptr<DispatchLink>& link() const { return link_; }

  // One call by name: kind is DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT;
  // arg is the one argument or null. A server error comes back as its own code.
  HRESULT Invoke(const wchar_t* name, WORD kind, VARIANT* arg, VARIANT* result) const;

  std::optional<std::wstring> GetText(const wchar_t* name) const;  // empty for a null string
  std::optional<int32_t> GetInt(const wchar_t* name) const;
  std::optional<bool> GetBool(const wchar_t* name) const;
  // A property that names another object (with at most one argument); empty on failure or null.
  DispatchObject GetObject(const wchar_t* name, DispIdCache& cacheOfResult, VARIANT* arg = nullptr) const;

  bool Call(const wchar_t* name, VARIANT* arg = nullptr) const;
  bool Put(const wchar_t* name, Variant value) const;

 private:
  std::optional<DISPID> IdOf(const wchar_t* name) const;

  ComPtr<IDispatch> object_;
  std::shared_ptr<DispatchLink> link_;
  DispIdCache* cache_ = nullptr;
};

}  // namespace plk
