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

// One change the tags editor makes to a track's tags.
struct TagEdit {
  enum class Kind { Add, Remove };
  Kind kind = Kind::Add;
  std::wstring tag;   // without the asterisk
  size_t index = 0;   // Remove: the tag's place among the field's tags when the list was shown
};

// The tag field with one edit applied and every other character kept where it was: users keep
// real comments beside their tags. A removed tag leaves with its written form ("*tag" and the
// blank after it), except that a tag begun inside a word keeps one blank before the next word;
// an added one is appended in the written form, after a blank when the field
// does not end in one (a tag running to the end of the field would otherwise take it in). A tag
// to remove that is no longer in the field leaves the field as it is.
std::wstring ApplyTagEdit(const std::wstring& field, const TagEdit& edit);

}  // namespace plk
