#pragma once
// The user's temporary folder, where the covers shown are written.
#include <string>

namespace plk {

// The folder with its trailing backslash, as the system gives it; empty when it has none or its
// path is longer than MAX_PATH.
std::wstring TempFolder();

}  // namespace plk
