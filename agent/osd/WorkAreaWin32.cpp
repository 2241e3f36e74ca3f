#include <windows.h>

#include "agent/osd/WorkArea.h"

namespace plk {

PixelRect WorkArea(int32_t monitorNumber) {
  RECT primary{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0);  // a query into a buffer of ours: cannot fail
  const PixelRect primaryArea{primary.left, primary.top, primary.right, primary.bottom};
  // Only look the monitors up when the number could name one.
  if (monitorNumber < 1) return primaryArea;
  return PickWorkArea(ListMonitors(), monitorNumber, primaryArea);
}

}  // namespace plk
