#include "prefs/RunKey.h"

namespace plk {

std::wstring RunKeyCommand(const std::wstring& agentPath) { return L"\"" + agentPath + L"\""; }

}  // namespace plk
