#include "tools/itunes-standin/PackagedFiles.h"

#include <windows.h>
#include <shlobj.h>

#include <cwctype>
#include <utility>
#include <vector>

namespace standin {

namespace {

std::wstring Folder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return L"";
  return path;
}

std::wstring TempFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, path);
  if (n == 0 || n > MAX_PATH) return L"";
  std::wstring folder(path, n);
  while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return folder;
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// The part of path below folder ("" for folder itself), or false when it is not below it.
bool Below(const std::wstring& path, const std::wstring& folder, std::wstring& rest) {
  if (folder.empty() || path.size() <= folder.size() + 1) return false;
  if (Lower(path.substr(0, folder.size())) != Lower(folder) || path[folder.size()] != L'\\') return false;
  rest = path.substr(folder.size() + 1);
  return true;
}

void CreateFoldersOf(const std::wstring& file) {
  for (size_t at = file.find(L'\\', 3); at != std::wstring::npos; at = file.find(L'\\', at + 1))
    CreateDirectoryW(file.substr(0, at).c_str(), nullptr);
}

}  // namespace

std::wstring PackagedFiles::PrivateRoot() {
  const std::wstring local = Folder(CSIDL_LOCAL_APPDATA);
  return local.empty() ? L"" : local + L"\\Packages\\iTunes.Standin_packaged\\LocalCache";
}

std::wstring PackagedFiles::WriteTarget(const std::wstring& path) const {
  if (!on_ || GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return path;
  const std::wstring root = PrivateRoot();
  std::wstring rest;
  if (root.empty() || Below(path, root, rest)) return path;
  // The temp folder before Local, which on Windows holds it.
  const std::vector<std::pair<std::wstring, std::wstring>> redirected = {
      {TempFolder(), L"Local\\Temp"},
      {Folder(CSIDL_LOCAL_APPDATA), L"Local"},
      {Folder(CSIDL_APPDATA), L"Roaming"},
  };
  for (const auto& [folder, name] : redirected) {
    if (!Below(path, folder, rest)) continue;
    const std::wstring target = root + L"\\" + name + L"\\" + rest;
    CreateFoldersOf(target);
    return target;
  }
  return path;
}

}  // namespace standin
