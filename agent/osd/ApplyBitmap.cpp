#include "agent/osd/ApplyBitmap.h"

#include <cstring>

#include "agent/osd/OsdFade.h"
#include "common/win/GdiHandles.h"

namespace plk {

BOOL ApplyBitmap(Gdiplus::Bitmap& bitmap, HWND window, POINT position, const Settings& settings) {
  const INT width = static_cast<INT>(bitmap.GetWidth());
  const INT height = static_cast<INT>(bitmap.GetHeight());
  if (width <= 0 || height <= 0) return FALSE;

  // The pixels are premultiplied ARGB already, which is what a layered window takes: copied
  // row by row into a device-independent bitmap, without GDI+ converting them once more.
  Gdiplus::Rect whole(0, 0, width, height);
  Gdiplus::BitmapData pixels{};
  if (bitmap.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &pixels) != Gdiplus::Ok)
    return FALSE;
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
  bitmap.UnlockBits(&pixels);
  if (!dib.get() || !bits) return FALSE;

  MemoryDC memory(screen.get());
  const Selection selected(memory.get(), dib.get());
  SIZE size{width, height};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, OpacityByte(AppliedOpacity(settings.OSDAlpha)), AC_SRC_ALPHA};
  return UpdateLayeredWindow(window, nullptr, &position, &size, memory.get(), &source, 0, &blend, ULW_ALPHA);
}

}  // namespace plk
