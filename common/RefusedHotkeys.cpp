#include "common/RefusedHotkeys.h"

#include <cstdio>
#include <sstream>

#include "common/CommandTable.h"
#include "common/DiagnosticsLog.h"
#include "common/FileBytes.h"
#include "common/HotkeyText.h"

#ifdef _WIN32
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>
#endif

namespace plk {

namespace {

const char kHeldByWindowsField[] = "held by Windows";

std::string FieldOf(Refusal refusal) {
  if (refusal == Refusal::HeldByWindows) return kHeldByWindowsField;
  return EscapeLogText(RefusalWords(refusal));
}

// The last tab-separated field of a line.
std::string LastField(const std::string& line) {
  const size_t tab = line.find_last_of('\t');
  return tab == std::string::npos ? std::string() : line.substr(tab + 1);
}

Refusal RefusalOfField(const std::string& field) {
  for (Refusal refusal : {Refusal::TakenOver, Refusal::OtherProgram})
    if (field == FieldOf(refusal)) return refusal;
  if (field == kHeldByWindowsField) return Refusal::HeldByWindows;
  // Files of earlier builds ended a taken-over line so.
  if (field == "taken over") return Refusal::TakenOver;
  return Refusal::Refused;
}

}  // namespace

const wchar_t* RefusalWords(Refusal refusal) {
  switch (refusal) {
    case Refusal::TakenOver:
      return L"taken over from Windows";
    case Refusal::OtherProgram:
      return L"used by another program";
    case Refusal::Refused:
    case Refusal::HeldByWindows:
      break;
  }
  return L"refused";
}

std::string FormatRefusedHotkeys(const std::vector<RefusedHotkey>& refused) {
  std::string text;
  for (const RefusedHotkey& r : refused) {
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "%d %d %d\t", static_cast<int>(r.id), r.binding.key,
                  r.binding.mod);
    text += numbers;
    text += EscapeLogText(CommandWithId(r.id).toolName);
    text += '\t';
    text += EscapeLogText(HotkeyText(r.binding));
    text += '\t';
    text += FieldOf(r.refusal);
    text += "\r\n";
  }
  return text;
}

std::vector<RefusedHotkey> ParseRefusedHotkeys(const std::string& text) {
  std::vector<RefusedHotkey> refused;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    int id = 0, key = 0, mod = 0;
    if (std::sscanf(line.c_str(), "%d %d %d", &id, &key, &mod) != 3) continue;
    if (id < 0 || id >= kCommandCount) continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    RefusedHotkey entry{static_cast<CommandId>(id), {key, mod}};
    entry.refusal = RefusalOfField(LastField(line));
    refused.push_back(entry);
  }
  return refused;
}

bool WriteRefusedHotkeys(const std::wstring& path, const std::vector<RefusedHotkey>& refused) {
  return !path.empty() && ReplaceFileBytes(path, FormatRefusedHotkeys(refused));
}

std::vector<RefusedHotkey> ReadRefusedHotkeys(const std::wstring& path) {
  std::string bytes;
  if (path.empty() || !ReadFileBytes(path, bytes)) return {};
  return ParseRefusedHotkeys(bytes);
}

#ifdef _WIN32
std::wstring RefusedHotkeysPath() {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathAndSubDirW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                       SHGFP_TYPE_CURRENT, L"Plektra", path)))
    return std::wstring();
  if (!PathAppendW(path, L"refused-hotkeys.txt")) return std::wstring();
  return path;
}
#endif

}  // namespace plk
