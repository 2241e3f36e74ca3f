#pragma once
// Owns an internet handle (a session, a connection or a request) and closes it once.
#include <windows.h>
#include <wininet.h>

#include <memory>

namespace plk {

struct InternetCloser {
  void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
using UniqueInternet = std::unique_ptr<void, InternetCloser>;

}  // namespace plk
