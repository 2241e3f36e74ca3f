#include <gtest/gtest.h>

#include "agent/player/Tags.h"

namespace plk {
namespace {

using Tags = std::vector<std::wstring>;

TEST(ParseTags, Cases) {
  struct Case { const wchar_t* field; Tags tags; const wchar_t* joined; };
  const Case cases[] = {
      {L"", {}, L""},
      {L"just words", {}, L""},
      {L"*calm *loud", {L"calm", L"loud"}, L"calm loud"},
      {L"*calm *loud ", {L"calm", L"loud"}, L"calm loud "},
      {L"nice song *calm", {L"calm"}, L"calm"},
      {L"a*b*c", {L"b*c"}, L"b*c"},
      {L"*", {L""}, L""},
      {L"* *", {L"", L""}, L" "},
      {L"x*y z *w", {L"y", L"w"}, L"y w"},
      {L"**a", {L"*a"}, L"*a"},
  };
  for (const Case& c : cases) {
    std::wstring text = c.field;
    Tags tags = {L"stale"};
    ParseTags(text, tags);
    EXPECT_EQ(tags, c.tags) << c.field;
    EXPECT_EQ(text, c.joined) << c.field;
  }
}

TEST(WrittenTags, EveryTagMarkedAndFollowedByABlank) {
  EXPECT_EQ(WrittenTags({}), L"");
  EXPECT_EQ(WrittenTags({L""}), L"* ");
  EXPECT_EQ(WrittenTags({L"calm", L"new"}), L"*calm *new ");
}

TEST(WrittenTags, ParsingTheWrittenFormGivesTheTagsBack) {
  std::wstring field = L"nice song *calm";
  Tags tags;
  ParseTags(field, tags);
  tags.push_back(L"new");
  std::wstring written = WrittenTags(tags);
  EXPECT_EQ(written, L"*calm *new ");  // the ordinary words are gone
  Tags again;
  ParseTags(written, again);
  EXPECT_EQ(again, tags);
}

TEST(ApplyTagEdit, OrdinaryWordsAreKept) {
  using K = TagEdit::Kind;
  struct Case { const wchar_t* field; TagEdit edit; const wchar_t* after; };
  const Case cases[] = {
      {L"nice song *calm", {K::Add, L"new", 0}, L"nice song *calm *new "},
      {L"nice song *calm ", {K::Add, L"new", 0}, L"nice song *calm *new "},
      {L"", {K::Add, L"new", 0}, L"*new "},
      {L"", {K::Add, L"", 0}, L"* "},
      {L"nice song *calm *loud", {K::Remove, L"calm", 0}, L"nice song *loud"},
      {L"nice *calm song *loud", {K::Remove, L"loud", 1}, L"nice *calm song "},
      {L"*calm ", {K::Remove, L"calm", 0}, L""},
      // A tag begun inside a word: the words either side stay apart.
      {L"a*b*c d", {K::Remove, L"b*c", 0}, L"a d"},
      {L"great*fav song *calm", {K::Remove, L"fav", 0}, L"great song *calm"},
      {L"great*fav", {K::Remove, L"fav", 0}, L"great"},
      {L"great*fav  song", {K::Remove, L"fav", 0}, L"great song"},
      {L"*x *y *x", {K::Remove, L"x", 2}, L"*x *y "},
      // Edited elsewhere since the list was shown: the tag is looked for by its text.
      {L"*y *x", {K::Remove, L"x", 0}, L"*y "},
      {L"*y", {K::Remove, L"x", 0}, L"*y"},
  };
  for (const Case& c : cases) {
    const std::wstring after = ApplyTagEdit(c.field, c.edit);
    EXPECT_EQ(after, c.after) << c.field;
    if (c.edit.kind != K::Add) continue;
    // An added tag reads back after the field's own tags.
    std::wstring before = c.field, again = after;
    std::vector<std::wstring> tagsBefore, tagsAfter;
    ParseTags(before, tagsBefore);
    ParseTags(again, tagsAfter);
    tagsBefore.push_back(c.edit.tag);
    EXPECT_EQ(tagsAfter, tagsBefore) << c.field;
  }
}

}  // namespace

}  // namespace plk
