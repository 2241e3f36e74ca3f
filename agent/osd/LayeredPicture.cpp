#include "agent/osd/LayeredPicture.h"

#include <cstring>
#include <utility>

namespace plk {

LayeredPicture::LayeredPicture(Gdiplus::Bitmap& bitmap) {
  const INT width = static_cast<INT>(bitmap.GetWidth());
  const INT height = static_cast<INT>(bitmap.GetHeight());
  if (width <= 0 || height <= 0) return;

  // The pixels are premultiplied ARGB already, which is what a layered window takes: copied
  // row by row into a device-independent bitmap, without GDI+ converting them once more.
  Gdiplus::Rect whole(0, 0, width, height);
  Gdiplus::BitmapData pixels{};
  if (bitmap.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &pixels) != Gdiplus::Ok) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, as the GDI+ rows are
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const ScreenDC screen;
  void* bits = nullptr;
  GdiObject<HBITMAP> dib(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (dib.get() && bits) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (INT y = 0; y < height; ++y)
      std::memcpy(static_cast<BYTE*>(bits) + rowBytes * y, static_cast<const BYTE*>(pixels.Scan0) + pixels.Stride * y,
                  rowBytes);
  }
  bitmap.UnlockBits(&pixels);  // undoes the LockBits that succeeded above: nothing to report
  if (!dib.get() || !bits) return;

  bitmap_ = std::move(dib);
  dc_ = MemoryDC(screen.get());
  selection_ = Selection(dc_.get(), bitmap_.get());
  size_ = {width, height};
}

LayeredPicture& LayeredPicture::operator=(LayeredPicture&& other) noexcept {
  if (this == &other) return *this;
  selection_ = Selection();
  dc_ = std::move(other.dc_);
  bitmap_ = std::move(other.bitmap_);
  selection_ = std::move(other.selection_);
  size_ = other.size_;
  return *this;
}

BOOL LayeredPicture::Apply(HWND window, POINT position, BYTE opacity) const {
  if (empty()) return FALSE;
  SIZE size = size_;
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
  return UpdateLayeredWindow(window, nullptr, &position, &size, dc_.get(), &source, 0, &blend, ULW_ALPHA);
}

}  // namespace plk
