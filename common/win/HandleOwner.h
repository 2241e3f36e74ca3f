#pragma once
// The one shape of every single-handle owner: holds a handle, closes it once (in the destructor,
// on reset, on being moved onto), never copies, and holds nothing once moved from or released.
//
// What differs between handles is in the traits:
//   using Handle = ...;              the handle's type
//   static Handle None();            what an owner holding nothing keeps (and get() returns)
//   static bool IsNone(Handle h);    whether h is no handle at all: such a value is never closed
//                                    and is kept as None()
//   static void Close(Handle h);     the one close call, made only for a real handle; its answer
//                                    is not looked at: closing a real handle held once fails only
//                                    on a fault that no log line would mend, and it is gone anyway
// NullMeansNone<H> gives the first three for the usual case, where only null is no handle.
#include <utility>

namespace plk {

template <class H>
struct NullMeansNone {
  using Handle = H;
  static constexpr Handle None() { return nullptr; }
  static constexpr bool IsNone(Handle h) { return h == nullptr; }
};

template <class Traits>
class HandleOwner {
 public:
  using Handle = typename Traits::Handle;

  HandleOwner() = default;
  explicit HandleOwner(Handle h) : h_(Kept(h)) {}
  HandleOwner(HandleOwner&& o) noexcept : h_(o.release()) {}
  // Safe onto itself too: the handle is taken from o before the one held is closed.
  HandleOwner& operator=(HandleOwner&& o) noexcept {
    reset(o.release());
    return *this;
  }
  HandleOwner(const HandleOwner&) = delete;
  HandleOwner& operator=(const HandleOwner&) = delete;
  ~HandleOwner() { reset(); }

  Handle get() const { return h_; }
  explicit operator bool() const { return !Traits::IsNone(h_); }
  // Closes the handle held, if any, then holds h.
  void reset(Handle h = Traits::None()) {
    if (!Traits::IsNone(h_)) Traits::Close(h_);
    h_ = Kept(h);
  }
  // Hands the handle to someone who will close it.
  Handle release() { return std::exchange(h_, Traits::None()); }
  // For an out parameter: closes the handle held first. What the call writes is taken as it is.
  Handle* out() {
    reset();
    return &h_;
  }

 private:
  static Handle Kept(Handle h) { return Traits::IsNone(h) ? Traits::None() : h; }

  Handle h_ = Traits::None();
};

}  // namespace plk
