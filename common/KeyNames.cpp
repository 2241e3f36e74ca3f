#include "common/KeyNames.h"

namespace plk {

namespace {

struct NamedRange {
  int32_t first;
  int count;
  const wchar_t* const* names;
};

const wchar_t* const kMedia[] = {L"Next(MM)", L"Previous (MM)", L"Stop (MM)", L"Play / pause (MM)"};
const wchar_t* const kArrows[] = {L"Left", L"Up", L"Right", L"Down"};
const wchar_t* const kPunctuation[] = {L";", L"+", L",", L"-", L".", L"/", L"`"};
const wchar_t* const kBrackets[] = {L"[", L"\\", L"]", L"'"};
const wchar_t* const kKeypadDigits[] = {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"};
const wchar_t* const kKeypadOperators[] = {L"*", L"+", L"?????", L"-", L".", L"/"};

const NamedRange kTable[] = {
    {176, 4, kMedia}, {37, 4, kArrows}, {186, 7, kPunctuation},
    {219, 4, kBrackets}, {96, 10, kKeypadDigits}, {106, 6, kKeypadOperators},
};

}  // namespace

std::wstring KeyName(int32_t vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::wstring(1, static_cast<wchar_t>(vk));
  if (vk == 32) return L"Space";
  if (vk >= 112 && vk <= 135) return L"F" + std::to_wstring(vk - 111);
  for (const NamedRange& range : kTable) {
    if (vk >= range.first && vk < range.first + range.count) return range.names[vk - range.first];
  }
  return std::wstring();
}

}  // namespace plk
