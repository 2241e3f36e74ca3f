#pragma once
// A finished display picture in the form a layered window takes it, and the one way the displays
// put a picture on their window: a 32-bit premultiplied device-independent bitmap selected into a
// memory context compatible with the screen, applied with UpdateLayeredWindow.
// The output display keeps the picture it applied, because a layered window takes a new
// constant alpha only together with its picture (Wine ignores the blend of an update without one).
#include <windows.h>

#include "common/win/GdiHandles.h"
#include "common/win/GdiplusInclude.h"

namespace plk {

class LayeredPicture {
 public:
  LayeredPicture() = default;
  // Copies the bitmap's premultiplied pixels (transparent where it is); empty when it has none or
  // they cannot be read.
  explicit LayeredPicture(Gdiplus::Bitmap& bitmap);
  LayeredPicture(LayeredPicture&&) noexcept = default;
  // Frees its own picture in the order the destructor does: a bitmap still selected into its
  // context could not be deleted.
  LayeredPicture& operator=(LayeredPicture&& other) noexcept;

  bool empty() const { return !bitmap_.get(); }
  SIZE size() const { return size_; }

  // Puts the picture on the layered window at `position` with per-pixel alpha and the constant
  // alpha `opacity`; returns what UpdateLayeredWindow returns (FALSE for an empty picture).
  BOOL Apply(HWND window, POINT position, BYTE opacity) const;

 private:
  GdiObject<HBITMAP> bitmap_;
  MemoryDC dc_;
  Selection selection_;  // declared last: put back before the context and the bitmap go
  SIZE size_{0, 0};
};

}  // namespace plk
