#include "tools/itunes-standin/WinePath.h"

#include <windows.h>

#include <pugixml.hpp>

namespace standin {

std::wstring WindowsPathOf(const std::wstring& path) {
  if (path.empty() || path[0] != L'/') return path;
  using ToDos = LPWSTR(CDECL*)(LPCSTR);
  auto toDos = reinterpret_cast<ToDos>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
  if (!toDos) return path;
  LPWSTR dos = toDos(pugi::as_utf8(path).c_str());
  if (!dos) return path;
  std::wstring out = dos;
  HeapFree(GetProcessHeap(), 0, dos);
  return out;
}

}  // namespace standin
