#include "agent/osd/LayeredPicture.h"

namespace plk {

LayeredPicture::LayeredPicture(Gdiplus::Bitmap& bitmap) {
  if (bitmap.GetHBITMAP(Gdiplus::Color(0, 0, 0, 0), bitmap_.out()) != Gdiplus::Ok) return;
  ScreenDC screen;
  dc_ = MemoryDC(screen.get());
  selection_ = Selection(dc_.get(), bitmap_.get());
  size_ = {static_cast<LONG>(bitmap.GetWidth()), static_cast<LONG>(bitmap.GetHeight())};
}

BOOL LayeredPicture::Apply(HWND window, POINT position, BYTE opacity) const {
  if (empty()) return FALSE;
  SIZE size = size_;
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
  return UpdateLayeredWindow(window, nullptr, &position, &size, dc_.get(), &source, 0, &blend, ULW_ALPHA);
}

}  // namespace plk
