#include "common/NewFile.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <vector>

#include "common/win/RemoveFile.h"
#include "common/win/UniqueHandle.h"

namespace plk {

namespace {

bool CreateFolders(const std::wstring& path) {
  std::vector<wchar_t> folder(path.begin(), path.end());
  folder.push_back(L'\0');
  for (wchar_t& c : folder)
    if (c == L'/') c = L'\\';  // the shell's folder functions take backslashes only
  if (!PathRemoveFileSpecW(folder.data()) || folder[0] == L'\0') return true;
  const int made = SHCreateDirectoryExW(nullptr, folder.data(), nullptr);
  return made == ERROR_SUCCESS || made == ERROR_ALREADY_EXISTS || made == ERROR_FILE_EXISTS;
}

}  // namespace

bool CreateNewFileBytes(const std::wstring& path, const std::string& bytes) {
  if (path.empty() || GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  if (!CreateFolders(path)) return false;
  const std::wstring temporary = path + L".new";
  bool written;
  {
    UniqueHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD n = 0;
    written = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) &&
              n == bytes.size() && FlushFileBuffers(file.get());
  }
  // Without MOVEFILE_REPLACE_EXISTING the move fails when a file has appeared at path meanwhile.
  if (!written || !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
    const DWORD why = GetLastError();
    RemoveFile(temporary, "config", "temporary-file-kept");
    SetLastError(why);  // the caller's cause is the write's, not the cleanup's
    return false;
  }
  return true;
}

}  // namespace plk
