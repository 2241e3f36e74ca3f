#include "agent/player/Tags.h"

#include <utility>

namespace plk {

void ParseTags(std::wstring& tagText, std::vector<std::wstring>& tags) {
  tags.clear();
  std::wstring joined;
  std::wstring::size_type star = tagText.find(L'*');
  while (star != std::wstring::npos) {
    const std::wstring::size_type blank = tagText.find(L' ', star + 1);
    if (blank == std::wstring::npos) {
      tags.push_back(tagText.substr(star + 1));
      joined += tags.back();
      break;
    }
    tags.push_back(tagText.substr(star + 1, blank - star - 1));
    joined += tags.back();
    joined += L' ';
    star = tagText.find(L'*', blank);
  }
  tagText = std::move(joined);
}

std::wstring WrittenTags(const std::vector<std::wstring>& tags) {
  std::wstring text;
  for (const std::wstring& tag : tags) {
    text += L'*';
    text += tag;
    text += L' ';
  }
  return text;
}

}  // namespace plk
