#include "common/win/TempFolder.h"

#include <windows.h>

namespace plk {

std::wstring TempFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) return L"";
  return std::wstring(folder, length);
}

}  // namespace plk
