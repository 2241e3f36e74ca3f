#pragma once
// Owns an internet handle (a session, a connection or a request) and closes it once.
#include <windows.h>
#include <wininet.h>

#include "common/win/HandleOwner.h"

namespace plk {

struct InternetHandleTraits : NullMeansNone<HINTERNET> {
  static void Close(HINTERNET handle) { InternetCloseHandle(handle); }
};
using UniqueInternet = HandleOwner<InternetHandleTraits>;

}  // namespace plk
