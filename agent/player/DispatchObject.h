#pragma once
// A late-bound iTunes object: every member is reached through IDispatch by its name, the name
// looked up once per interface and then taken from a cache. Every object obtained from iTunes
// shares a link with the application object it came from; once the bridge lets go of iTunes
// the link is cut: every object obtained through it, held anywhere, gives its reference back
// to iTunes at once, and calls through it fail at once instead of keeping iTunes busy.
// A call iTunes rejects (busy) is tried again for about a second; one that finds iTunes' process
// gone cuts the link and tells the bridge; one that iTunes leaves unanswered (cancelled by the
// message filter) makes further calls fail at once for a few seconds.
#include <oaidl.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/win/ComPtr.h"
#include "common/win/Variant.h"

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

// The connection that objects were obtained through: whether it is still wanted, and every
// object obtained through it, so that cutting it gives them all back.
class DispatchLink {
 public:
  using Slot = std::shared_ptr<ComPtr<IDispatch>>;
  // Calls fail at once this long after one was left unanswered or refused beyond its retries.
  static constexpr DWORD kHungBackoffMs = 2000;

  bool alive() const { return alive_; }
  bool dead() const { return dead_; }  // iTunes' process is gone
  // False while calls fail at once: cut, or iTunes left a call unanswered or kept refusing it a
  // moment ago.
  bool Reachable() const;
  // True from a call that iTunes refused or left unanswered until one goes through again.
  bool Refusing() const { return refusing_; }
  Slot Hold(ComPtr<IDispatch> object);
  // Gives the reference back to iTunes now, or, while iTunes refuses calls, once it accepts them
  // again: a release it refuses is lost, and the object would stay held for as long as it runs.
  void Release(ComPtr<IDispatch>& object);
  // Releases every object obtained through the link; calls through them fail from now on.
  void Cut();
  void MarkDead();
  void MarkHung();
  // Holds a reference until a call goes through: an event's objects, whose release by COM at the
  // event's end would be lost when iTunes refuses calls (it may start to at any moment).
  void KeepUntilAnswered(ComPtr<IDispatch> object);
  // A call went through: iTunes accepts calls, and gets the releases kept for it.
  void MarkAnswered();

  DispatchLink() = default;
  DispatchLink(const DispatchLink&) = delete;
  DispatchLink& operator=(const DispatchLink&) = delete;
  ~DispatchLink();
  // Run once when a call finds iTunes' process gone.
  std::function<void()> onDead;

 private:
  bool alive_ = true;
  bool dead_ = false;
  DWORD hungUntil_ = 0;  // calls fail at once until this tick; 0 when they don't
  bool refusing_ = false;
  std::vector<std::weak_ptr<ComPtr<IDispatch>>> held_;
  std::vector<ComPtr<IDispatch>> unreleased_;  // kept while iTunes refuses calls
  void ReleaseKept();
};

// Whether a call's failure means that iTunes' process is gone (server unavailable, the object
// disconnected, the call failed in flight).
bool IsPlayerGone(HRESULT hr);

class DispatchObject {
 public:
  DispatchObject() = default;
  DispatchObject(ComPtr<IDispatch> object, std::shared_ptr<DispatchLink> link, DispIdCache& cache);
  DispatchObject(const DispatchObject&) = default;
  DispatchObject(DispatchObject&&) noexcept = default;
  DispatchObject& operator=(const DispatchObject&) = default;
  DispatchObject& operator=(DispatchObject&&) noexcept = default;
  // Giving back the last reference of an object is a call to iTunes too.
  ~DispatchObject();

  explicit operator bool() const { return object_ && *object_; }
  IDispatch* get() const { return object_ ? object_->get() : nullptr; }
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
  HRESULT InvokeOnce(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result) const;
  // Runs one call to iTunes, tried again while a busy iTunes rejects it (about a second).
  template <class Attempt>
  HRESULT Retrying(Attempt attempt) const;
  // Notes what a failure says about iTunes: gone, or not answering.
  void Failed(HRESULT hr) const;

  DispatchLink::Slot object_;  // shared by the copies of this object and held by the link
  std::shared_ptr<DispatchLink> link_;
  DispIdCache* cache_ = nullptr;
};

}  // namespace plk
