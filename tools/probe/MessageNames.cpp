#include "tools/probe/MessageNames.h"

#include <windows.h>
// (shellapi.h needs windows.h first)
#include <shellapi.h>

#include <cerrno>
#include <cwchar>
#include <cwctype>

namespace {

struct NamedValue {
  const wchar_t* name;
  long long value;
};

// The messages and ids the agent's and the settings tool's tests talk in.
const NamedValue kNames[] = {
    {L"WM_NULL", WM_NULL},
    {L"WM_DESTROY", WM_DESTROY},
    {L"WM_SETTEXT", WM_SETTEXT},
    {L"WM_GETTEXT", WM_GETTEXT},
    {L"WM_GETTEXTLENGTH", WM_GETTEXTLENGTH},
    {L"WM_CLOSE", WM_CLOSE},
    {L"WM_QUERYENDSESSION", WM_QUERYENDSESSION},
    {L"WM_QUIT", WM_QUIT},
    {L"WM_ENDSESSION", WM_ENDSESSION},
    {L"WM_DISPLAYCHANGE", WM_DISPLAYCHANGE},
    {L"WM_KEYDOWN", WM_KEYDOWN},
    {L"WM_KEYUP", WM_KEYUP},
    {L"WM_CHAR", WM_CHAR},
    {L"WM_COMMAND", WM_COMMAND},
    {L"WM_SYSCOMMAND", WM_SYSCOMMAND},
    {L"WM_TIMER", WM_TIMER},
    {L"WM_LBUTTONDOWN", WM_LBUTTONDOWN},
    {L"WM_LBUTTONUP", WM_LBUTTONUP},
    {L"WM_LBUTTONDBLCLK", WM_LBUTTONDBLCLK},
    {L"WM_RBUTTONDOWN", WM_RBUTTONDOWN},
    {L"WM_RBUTTONUP", WM_RBUTTONUP},
    {L"WM_HOTKEY", WM_HOTKEY},
    {L"WM_USER", WM_USER},
    {L"WM_APP", WM_APP},
    {L"BM_CLICK", BM_CLICK},
    {L"BM_GETCHECK", BM_GETCHECK},
    {L"BM_SETCHECK", BM_SETCHECK},
    {L"NIN_BALLOONUSERCLICK", NIN_BALLOONUSERCLICK},
    {L"IDOK", IDOK},
    {L"IDCANCEL", IDCANCEL},
    {L"IDABORT", IDABORT},
    {L"IDRETRY", IDRETRY},
    {L"IDIGNORE", IDIGNORE},
    {L"IDYES", IDYES},
    {L"IDNO", IDNO},
    {L"MOD_ALT", MOD_ALT},
    {L"MOD_CONTROL", MOD_CONTROL},
    {L"MOD_SHIFT", MOD_SHIFT},
    {L"MOD_WIN", MOD_WIN},
    {L"VK_BACK", VK_BACK},
    {L"VK_TAB", VK_TAB},
    {L"VK_RETURN", VK_RETURN},
    {L"VK_ESCAPE", VK_ESCAPE},
    {L"VK_SPACE", VK_SPACE},
    {L"VK_LEFT", VK_LEFT},
    {L"VK_UP", VK_UP},
    {L"VK_RIGHT", VK_RIGHT},
    {L"VK_DOWN", VK_DOWN},
};

bool ParseNumber(const std::wstring& text, long long& value) {
  if (text.empty()) return false;
  const wchar_t* begin = text.c_str();
  wchar_t* end = nullptr;
  errno = 0;
  value = std::wcstoll(begin, &end, 0);
  if (errno == 0 && end != begin && *end == L'\0') return true;
  // Handles and flags above 0x7FFFFFFF are written unsigned.
  errno = 0;
  unsigned long long unsignedValue = std::wcstoull(begin, &end, 0);
  if (errno != 0 || end == begin || *end != L'\0' || text[0] == L'-') return false;
  value = static_cast<long long>(unsignedValue);
  return true;
}

bool ParseName(const std::wstring& name, long long& value) {
  for (const NamedValue& entry : kNames) {
    if (_wcsicmp(entry.name, name.c_str()) == 0) {
      value = entry.value;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ParseValue(const std::wstring& text, long long& value) {
  if (ParseNumber(text, value)) return true;
  // A sum of names and numbers: "WM_APP+5", "MOD_WIN+MOD_SHIFT".
  value = 0;
  size_t start = 0;
  for (;;) {
    size_t plus = text.find(L'+', start);
    std::wstring part = text.substr(start, plus == std::wstring::npos ? std::wstring::npos : plus - start);
    long long partValue = 0;
    if (!ParseNumber(part, partValue) && !ParseName(part, partValue)) return false;
    value += partValue;
    if (plus == std::wstring::npos) return true;
    start = plus + 1;
  }
}
