#include "agent/osd/ApplyBitmap.h"

#include "agent/osd/OsdFade.h"

namespace plk {

BOOL ApplyBitmap(Gdiplus::Bitmap& bitmap, HWND window, POINT position, const Settings& settings) {
  const LayeredPicture picture(bitmap);
  return picture.Apply(window, position, OpacityByte(AppliedOpacity(settings.OSDAlpha)));
}

}  // namespace plk
