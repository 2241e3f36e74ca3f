/*
 * Checks the conversions between the text in the config file and values in memory: integers, XML
 * references and fixed-size wide character fields. Malformed or oversized input gives a defined
 * result instead of an error.
 */
#include <gtest/gtest.h>

#include <climits>

#include "common/ConfigValue.h"

namespace plk {
namespace {

TEST(ConfigValue, IntegersReadUpToTheFirstOtherCharacter) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Digits must follow the sign directly, so "- 4" is 0, and "0x10" stops at the x after reading
  // 0.
  const Case cases[] = {
      {"42", 42},         {"-7", -7},           {"+5", 5},          {" \t\r\n 3", 3},
      {"12abc", 12},      {"abc", 0},           {"", 0},            {"-", 0},
      {"1 2", 1},         {"0x10", 0},          {"- 4", 0},         {"16711680", 16711680},
      {"2147483647", INT_MAX},  {"-2147483648", INT_MIN},
      {"99999999999999999999", INT_MAX},  {"-99999999999999999999", INT_MIN},  // stop at the ends
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, ParseConfigInt(c.text)) << '"' << c.text << '"';
  EXPECT_EQ("-2147483648", FormatConfigInt(INT_MIN));
}

TEST(ConfigValue, OnlyTheFiveReferencesAreDecoded) {
  EXPECT_EQ("& < > \" '", DecodeXmlText("&amp; &lt; &gt; &quot; &apos;"));
  EXPECT_EQ("&lt;", DecodeXmlText("&amp;lt;"));  // one pass
  EXPECT_EQ("a & b &foo; &#38; &AMP; &amp", DecodeXmlText("a & b &foo; &#38; &AMP; &amp"));
  EXPECT_EQ("line\r\nbreak", DecodeXmlText("line\r\nbreak"));
}

TEST(ConfigValue, EncodingRoundTrips) {
  const std::string text = "<a href=\"x\">'&amp;'</a>\r\n";
  // The & of an existing "&amp;" is escaped again, so that one decoding pass restores the original
  // text.
  EXPECT_EQ("&lt;a href=&quot;x&quot;&gt;&apos;&amp;amp;&apos;&lt;/a&gt;\r\n", EncodeXmlText(text));
  EXPECT_EQ(text, DecodeXmlText(EncodeXmlText(text)));
}

TEST(ConfigValue, TextIsCutToTheFieldNeverPastIt) {
  wchar_t field[6];
  const auto copy = [&](const char* text) {
    std::fill(std::begin(field), std::end(field), L'#');
    CopyTextToField(text, field, 5);
    EXPECT_EQ(L'#', field[5]) << "wrote past the field";
    return std::wstring(field);
  };
  EXPECT_EQ(L"", copy(""));
  EXPECT_EQ(L"abcd", copy("abcd"));
  EXPECT_EQ(L"abcd", copy("abcdefgh"));
  EXPECT_EQ(L"\u00e9t\u00e9", copy("\xC3\xA9t\xC3\xA9"));
  // U+1F600 takes two units where wchar_t is UTF-16: a cut never keeps half of it.
  const std::wstring emoji = copy("abc\xF0\x9F\x98\x80");
  // Of the 5 units one is for the terminator. With 16-bit wchar_t "abc" and the pair need 5 more,
  // so the pair is dropped whole; with 32-bit they need 4 and fit.
  EXPECT_EQ(sizeof(wchar_t) == 2 ? std::wstring(L"abc") : std::wstring(L"abc\U0001F600"), emoji);

  const wchar_t unterminated[3] = {L'x', L'y', L'z'};
  // Without a terminator, reading stops at the given capacity.
  EXPECT_EQ("xyz", FieldText(unterminated, 3));
}

}  // namespace
}  // namespace plk
