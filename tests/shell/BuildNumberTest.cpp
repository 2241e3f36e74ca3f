// The update check's reading of the endpoint's answer and of the installed build.
#include "agent/shell/BuildNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace plk {
namespace {

int32_t Answer(const std::string& bytes) { return BuildNumberOfAnswer(bytes.data(), bytes.size()); }

TEST(BuildNumberTest, AnswerCountsItsFirstTenBytesOnly) {
  struct Case {
    const char* name;
    std::string answer;
    int32_t build;
  };
  const Case cases[] = {
      {"plain", "39", 39},
      {"line break after", "40\r\n", 40},
      {"leading blanks", "   \t41", 41},
      {"sign", "-5", -5},
      {"plus sign", "+7", 7},
      {"text after digits", "42 is newest", 42},
      {"eleven digits", "12345678901", 1234567890},
      {"digits after ten blanks", "          99", 0},
      {"empty", "", 0},
      {"error page", "<html><body>404</body></html>", 0},
      {"zero bytes of the buffer", std::string("\0\0\0", 3), 0},
      {"beyond int32 within ten bytes", "9999999999", 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(c.build, Answer(c.answer)) << c.name;
}

TEST(BuildNumberTest, InstalledBuildIsReadTheSameWay) {
  EXPECT_EQ(39, BuildNumberOfText(L"39"));
  EXPECT_EQ(39, BuildNumberOfText(L" 39x"));
  EXPECT_EQ(0, BuildNumberOfText(L""));
  EXPECT_EQ(0, BuildNumberOfText(L"\u0663\u0669"));  // digits of another script are not digits here
}

TEST(BuildNumberTest, UpdateOnlyWhenPublishedIsHigher) {
  EXPECT_FALSE(IsUpdateAvailable(39, 39));
  EXPECT_TRUE(IsUpdateAvailable(39, 40));
  EXPECT_FALSE(IsUpdateAvailable(39, 38));
  EXPECT_TRUE(IsUpdateAvailable(0, 1));       // an empty rawversion: any positive answer
  EXPECT_FALSE(IsUpdateAvailable(0, 0));      // an error page
  EXPECT_TRUE(IsUpdateAvailable(-3, -2));     // signed comparison
  EXPECT_FALSE(IsUpdateAvailable(39, -40));
}

}  // namespace
}  // namespace plk
