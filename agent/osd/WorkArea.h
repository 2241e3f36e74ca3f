#pragma once
// The work area the displays are placed on: that of the configured monitor, or the primary one.
#include <cstdint>

#include "common/MonitorList.h"
#include "common/OsdGeometry.h"

namespace plk {

// Monitor number (from 1, in list order) `number` of `monitors`; the primary work area when the
// number is 0, past the end, or the list is empty.
PixelRect PickWorkArea(const MonitorList& monitors, int32_t number, const PixelRect& primaryWorkArea);

// The same on the live system (Windows only).
PixelRect WorkArea(int32_t monitorNumber);

}  // namespace plk
