#pragma once
// Owns a kernel handle (mutex, event, thread, process, file) and closes it once.
#include <windows.h>

#include "common/win/HandleOwner.h"

namespace plk {

struct KernelHandleTraits : NullMeansNone<HANDLE> {
  // Some calls fail with null, others (CreateFileW, a snapshot) with INVALID_HANDLE_VALUE: either
  // way nothing is held, and the owner keeps null.
  static bool IsNone(HANDLE h) { return h == nullptr || h == INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { CloseHandle(h); }
};
using UniqueHandle = HandleOwner<KernelHandleTraits>;

}  // namespace plk
