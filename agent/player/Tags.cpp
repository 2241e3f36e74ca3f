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

namespace {

// Where each tag of a field lies: from its asterisk up to the blank that ends it (or the end).
struct TagSpan {
  size_t star;
  size_t end;  // the blank after the tag, or npos
};

std::vector<TagSpan> FindTags(const std::wstring& field) {
  std::vector<TagSpan> spans;
  std::wstring::size_type star = field.find(L'*');
  while (star != std::wstring::npos) {
    const std::wstring::size_type blank = field.find(L' ', star + 1);
    spans.push_back({star, blank});
    if (blank == std::wstring::npos) break;
    star = field.find(L'*', blank);
  }
  return spans;
}

std::wstring TagAt(const std::wstring& field, const TagSpan& span) {
  return span.end == std::wstring::npos ? field.substr(span.star + 1)
                                        : field.substr(span.star + 1, span.end - span.star - 1);
}

}  // namespace

std::wstring ApplyTagEdit(const std::wstring& field, const TagEdit& edit) {
  if (edit.kind == TagEdit::Kind::Add) {
    std::wstring text = field;
    if (!text.empty() && text.back() != L' ') text += L' ';
    return text + L'*' + edit.tag + L' ';
  }
  const std::vector<TagSpan> spans = FindTags(field);
  const TagSpan* found = nullptr;
  if (edit.index < spans.size() && TagAt(field, spans[edit.index]) == edit.tag) {
    found = &spans[edit.index];
  } else {
    for (const TagSpan& span : spans)
      if (TagAt(field, span) == edit.tag) {
        found = &span;
        break;
      }
  }
  if (!found) return field;
  std::wstring text = field;
  size_t end = found->end == std::wstring::npos ? text.size() : found->end + 1;
  // A tag that began inside a word and had a word after it leaves its blank between the two.
  const bool afterWord = found->star > 0 && text[found->star - 1] != L' ';
  if (afterWord && end < text.size() && text[end] != L' ') --end;
  text.erase(found->star, end - found->star);
  return text;
}

}  // namespace plk
