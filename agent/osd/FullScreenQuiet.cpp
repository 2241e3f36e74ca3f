#include "agent/osd/FullScreenQuiet.h"

namespace plk {

bool FullScreenInFront(NotificationState state, const ForegroundWindow& foreground) {
  switch (state) {
    case NotificationState::Busy:
    case NotificationState::D3DFullScreen:
    case NotificationState::Presentation:
      return true;
    case NotificationState::Unknown:
      break;
    default:
      return false;
  }
  if (!foreground.present || foreground.shell) return false;
  const PixelRect& w = foreground.window;
  const PixelRect& m = foreground.monitor;
  if (m.right <= m.left || m.bottom <= m.top) return false;
  return w.left <= m.left && w.top <= m.top && w.right >= m.right && w.bottom >= m.bottom;
}

}  // namespace plk
