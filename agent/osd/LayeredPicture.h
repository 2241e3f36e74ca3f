#pragma once
// A finished display picture in the form a layered window takes it: a 32-bit premultiplied
// device-independent bitmap selected into a memory context compatible with the screen.
// The output display keeps the picture it applied, because a layered window takes a new
// constant alpha only together with its picture (Wine ignores the blend of an update without one).
#include <windows.h>

#include "common/win/GdiHandles.h"
#include "common/win/GdiplusInclude.h"

namespace plk {

class LayeredPicture {
 public:
  LayeredPicture() = default;
  // Converts the bitmap (transparent where it is).
  explicit LayeredPicture(Gdiplus::Bitmap& bitmap);
  LayeredPicture(LayeredPicture&&) noexcept = default;
  LayeredPicture& operator=(LayeredPicture&&) noexcept = default;

  bool empty() const { return !bitmap_.get(); }
  SIZE size() const { return size_; }

  // Puts the picture on the layered window at `position` with per-pixel alpha and the constant
  // alpha `opacity`; returns what UpdateLayeredWindow returns.
  BOOL Apply(HWND window, POINT position, BYTE opacity) const;

 private:
  GdiObject<HBITMAP> bitmap_;
  MemoryDC dc_;
  Selection selection_;  // declared last: put back before the context and the bitmap go
  SIZE size_{0, 0};
};

}  // namespace plk
