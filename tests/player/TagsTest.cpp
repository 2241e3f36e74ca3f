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

}  // namespace

}  // namespace plk
