#pragma once
// The text the agent greets the user with at start-up when ShowSplash is on.
#include <string>

namespace plk {

// "[ Plektra " + the display version + " Loaded ]".
std::wstring SplashText(const wchar_t* prettyVersion);

}  // namespace plk
