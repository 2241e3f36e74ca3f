#include "common/win/RemoveFile.h"

#include "common/win/SystemError.h"

namespace plk {

bool RemoveFile(const std::wstring& path, const char* category, const char* event, SourcePlace where) {
  if (path.empty() || DeleteFileW(path.c_str())) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
  SystemError::Code(error).Log(LogLevel::Warning, category, event, path, where);
  return false;
}

}  // namespace plk
