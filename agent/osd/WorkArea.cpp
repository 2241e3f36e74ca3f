#include "agent/osd/WorkArea.h"

#include <cstddef>

namespace plk {

PixelRect PickWorkArea(const MonitorList& monitors, int32_t number, const PixelRect& primaryWorkArea) {
  if (number < 1 || static_cast<size_t>(number) > monitors.monitors.size()) return primaryWorkArea;
  return monitors.monitors[static_cast<size_t>(number) - 1].work;
}

}  // namespace plk
