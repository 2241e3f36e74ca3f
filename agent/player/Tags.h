#pragma once
#include <string>
#include <vector>

namespace plk {

// Tags live in a track's comment or grouping as "*"-marked words: a tag runs from an asterisk
// up to the next blank or the end of the field.

// Rebuilds tags from tagText and replaces tagText by the tags joined for display, each tag that
// was followed by a blank keeping one blank after it.
void ParseTags(std::wstring& tagText, std::vector<std::wstring>& tags);

// The form written back into the tag field: "*", the tag and one blank, for every tag.
std::wstring WrittenTags(const std::vector<std::wstring>& tags);

}  // namespace plk
