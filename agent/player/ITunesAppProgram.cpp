#include "agent/player/ITunesAppProgram.h"

#include <cwctype>

namespace plk {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

bool EndsExeAt(const std::wstring& text, size_t at) {
  static constexpr wchar_t kExe[] = L".exe";
  if (at + 4 > text.size()) return false;
  for (size_t i = 0; i < 4; ++i)
    if (static_cast<wchar_t>(std::towlower(text[at + i])) != kExe[i]) return false;
  return at + 4 == text.size() || IsBlank(text[at + 4]);
}

}  // namespace

std::wstring ProgramOfCommand(const std::wstring& command) {
  size_t start = 0;
  while (start < command.size() && IsBlank(command[start])) ++start;
  if (start == command.size()) return L"";
  if (command[start] == L'"') {
    const size_t close = command.find(L'"', start + 1);
    if (close == std::wstring::npos) return L"";
    return command.substr(start + 1, close - start - 1);
  }
  for (size_t at = start; at < command.size(); ++at)
    if (EndsExeAt(command, at)) return command.substr(start, at + 4 - start);
  size_t end = start;
  while (end < command.size() && !IsBlank(command[end])) ++end;
  return command.substr(start, end - start);
}

}  // namespace plk
