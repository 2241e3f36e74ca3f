#pragma once
// The system's monitors in its enumeration order, as the display's monitor number counts them.
#include <cstdint>
#include <vector>

#include "common/OsdGeometry.h"

namespace plk {

struct MonitorEntry {
  PixelRect monitor;  // rcMonitor
  PixelRect work;     // rcWork
  uint32_t flags = 0;  // MONITORINFOF_PRIMARY for the primary monitor
  wchar_t device[32] = {};
};

struct MonitorList {
  std::vector<MonitorEntry> monitors;  // empty when the enumeration failed
  bool enumerated = false;
};

// Enumerates the monitors of the screen; a failing monitor empties the list (Windows only).
MonitorList ListMonitors();

}  // namespace plk
