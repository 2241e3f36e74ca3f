#pragma once
// Owners of GDI handles: the screen's and a window's device contexts, a context of our own, a GDI
// object (bitmap, brush, pen, font), and an object selected into a context for a while.
#include <windows.h>

#include <utility>

#include "common/win/HandleOwner.h"

namespace plk {

// The whole screen's context, released once.
struct ScreenDcTraits : NullMeansNone<HDC> {
  static void Close(HDC dc) { ReleaseDC(nullptr, dc); }
};
class ScreenDC : public HandleOwner<ScreenDcTraits> {
 public:
  ScreenDC() : HandleOwner(GetDC(nullptr)) {}
};

// A window's client-area context, released on the same window.
class WindowDC {
 public:
  explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(hwnd_, dc_);  // a context this object got: nothing to report
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// A context this program made (a memory context, or one from CreateDC), deleted once.
struct MemoryDcTraits : NullMeansNone<HDC> {
  static void Close(HDC dc) { DeleteDC(dc); }
};
class MemoryDC : public HandleOwner<MemoryDcTraits> {
 public:
  MemoryDC() = default;
  explicit MemoryDC(HDC compatibleWith) : HandleOwner(CreateCompatibleDC(compatibleWith)) {}
  static MemoryDC Adopt(HDC dc) {
    MemoryDC owned;
    owned.reset(dc);
    return owned;
  }
};

// A GDI object (bitmap, brush, pen, font) deleted once.
template <typename H>
struct GdiObjectTraits : NullMeansNone<H> {
  static void Close(H h) { DeleteObject(h); }
};
template <typename H>
using GdiObject = HandleOwner<GdiObjectTraits<H>>;

// Keeps an object selected into a context and puts the previous one back.
class Selection {
 public:
  Selection() = default;
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  Selection(Selection&& o) noexcept
      : dc_(std::exchange(o.dc_, nullptr)), previous_(std::exchange(o.previous_, nullptr)) {}
  Selection& operator=(Selection&& o) noexcept {
    if (this != &o) {
      reset();
      dc_ = std::exchange(o.dc_, nullptr);
      previous_ = std::exchange(o.previous_, nullptr);
    }
    return *this;
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() { reset(); }
  void reset() {
    if (dc_ && previous_) SelectObject(dc_, previous_);  // puts back what was there: nothing to report
    dc_ = nullptr;
    previous_ = nullptr;
  }

 private:
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace plk
