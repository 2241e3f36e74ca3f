#include "agent/shell/ProductWebsite.h"

#include <windows.h>
// (shellapi.h needs windows.h first)
#include <shellapi.h>

#include "common/DiagnosticsLog.h"
#include "common/ProductAddresses.h"

namespace plk {

void OpenProductWebsite() {
  const std::wstring website = ReadProductAddresses().website;
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", website.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32)
    LogEvent(LogLevel::Warning, "website", "website-not-opened", FormatText(L"cannot open %ls (%ld)", website.c_str(), static_cast<long>(result)));
  else
    LogEvent(LogLevel::Info, "website", "website-opened", FormatText(L"opened %ls", website.c_str()));
}

}  // namespace plk
