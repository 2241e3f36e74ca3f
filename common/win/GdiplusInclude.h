#pragma once
// <gdiplus.h> as this build can include it: it needs the COM base types that WIN32_LEAN_AND_MEAN
// leaves out, and min and max, which NOMINMAX removes from <windows.h>.
#include <windows.h>
#include <objidl.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>
