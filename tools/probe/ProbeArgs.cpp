#include "tools/probe/ProbeArgs.h"

#include <set>

#include "tools/probe/MessageNames.h"

namespace {

const std::set<std::wstring> kValued = {
    L"hwnd",     L"class",      L"title",       L"title-contains", L"pid",    L"scope", L"child",
    L"child-id", L"child-text", L"child-index", L"timeout",        L"button", L"id",
    L"format",   L"count",      L"thread",
};
const std::set<std::wstring> kSwitches = {L"all", L"visible", L"exclusive", L"own-thread"};

}  // namespace

bool ProbeArgs::Parse(int argc, wchar_t** argv, int first, std::wstring& error) {
  bool optionsEnded = false;
  for (int i = first; i < argc; ++i) {
    std::wstring word = argv[i];
    if (optionsEnded || word.size() < 3 || word.compare(0, 2, L"--") != 0) {
      if (word == L"--" && !optionsEnded) {
        optionsEnded = true;
        continue;
      }
      positional_.push_back(word);
      continue;
    }
    std::wstring name = word.substr(2);
    if (kSwitches.count(name)) {
      options_[name] = L"1";
    } else if (kValued.count(name)) {
      if (i + 1 >= argc) {
        error = L"option --" + name + L" needs a value";
        return false;
      }
      options_[name] = argv[++i];
    } else {
      error = L"unknown option --" + name;
      return false;
    }
  }
  return true;
}

const std::wstring* ProbeArgs::Option(const std::wstring& name) const {
  auto found = options_.find(name);
  return found == options_.end() ? nullptr : &found->second;
}

bool ProbeArgs::Number(const std::wstring& name, long long fallback, long long& value) const {
  value = fallback;
  const std::wstring* text = Option(name);
  return text == nullptr || ParseValue(*text, value);
}
