/*
 * Writes and removes the machine-wide registry entries by which COM and App Paths lookups find
 * this executable. RegisterServer collects the exe path and the type library first, then writes
 * the class, ProgID and App Paths keys, and registers the type library last. UnregisterServer
 * deletes the same three key trees and then the type library's registration. Both work under
 * HKEY_LOCAL_MACHINE, which normally takes an elevated process.
 */
#include "tools/itunes-standin/Registration.h"

#include <windows.h>
#include <oleauto.h>

#include <string>

#include "generated/iTunesStandin.h"
#include "tools/itunes-standin/TypeInfoCache.h"

namespace standin {

namespace {

const wchar_t kAppPaths[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\iTunes.exe";
const wchar_t kProgId[] = L"SOFTWARE\\Classes\\iTunes.Application";

std::wstring GuidText(REFGUID g) {
  // A GUID in braces takes 38 characters and a terminator, so 40 is enough.
  wchar_t text[40];
  StringFromGUID2(g, text, 40);
  return text;
}

std::wstring ClassKey() { return L"SOFTWARE\\Classes\\CLSID\\" + GuidText(CLSID_iTunesApp); }

// A null name sets the key's default value. RegCreateKeyExW also creates missing parent keys, so
// callers need not write them first.
bool SetValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  HKEY h = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h,
                      nullptr) != ERROR_SUCCESS)
    return false;
  // The size is in bytes and includes the terminator: a value of 10 characters is written as 11 *
  // 2 = 22 bytes.
  LONG rc = RegSetValueExW(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(h);
  return rc == ERROR_SUCCESS;
}

// The library's identity as the embedded type library states it, so that registration and its
// removal always name the library this exe carries.
bool LibraryId(GUID& id) {
  ITypeLib* lib = StandinTypeLib();
  TLIBATTR* attr = nullptr;
  if (!lib || FAILED(lib->GetLibAttr(&attr))) return false;
  id = attr->guid;
  lib->ReleaseTLibAttr(attr);
  return true;
}

std::wstring ExePath() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A path that does not fit makes GetModuleFileNameW return the buffer size, so n == MAX_PATH is
  // treated as a failure and gives an empty string.
  return n && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

}  // namespace

bool RegisterServer() {
  std::wstring exe = ExePath();
  ITypeLib* lib = StandinTypeLib();
  GUID libId;
  // Checked before the first write, so a missing path or type library leaves the registry
  // untouched.
  if (exe.empty() || !lib || !LibraryId(libId)) return false;
  std::wstring cls = ClassKey();
  // The chain stops at the first write that fails, and entries written before it stay.
  // LocalServer32 holds a command line, so its path is quoted in case it contains spaces; App
  // Paths takes the path bare.
  bool ok = SetValue(cls, nullptr, L"iTunes Application") &&
            SetValue(cls + L"\\LocalServer32", nullptr, L"\"" + exe + L"\"") &&
            SetValue(cls + L"\\ProgID", nullptr, L"iTunes.Application") &&
            SetValue(cls + L"\\TypeLib", nullptr, GuidText(libId)) &&
            SetValue(kProgId, nullptr, L"iTunes Application") &&
            SetValue(std::wstring(kProgId) + L"\\CLSID", nullptr, GuidText(CLSID_iTunesApp)) &&
            SetValue(kAppPaths, nullptr, exe);
  std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
  ok = ok && SetValue(kAppPaths, L"Path", folder);
  // The type library also registers the interfaces' proxies, which events and calls cross by.
  ok = ok && SUCCEEDED(RegisterTypeLib(lib, &exe[0], nullptr));
  return ok;
}

bool UnregisterServer() {
  // The results of the deletions are ignored, so a key that is already gone does not stop the
  // rest.
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, ClassKey().c_str());
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, kProgId);
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, kAppPaths);
  GUID libId;
  if (!LibraryId(libId)) return false;
  HRESULT hr = UnRegisterTypeLib(libId, 1, 0, LOCALE_NEUTRAL, SYS_WIN32);
  // A type library that was not registered counts as removed, which lets a repeated run succeed.
  return SUCCEEDED(hr) || hr == TYPE_E_LIBNOTREGISTERED;
}

}  // namespace standin
