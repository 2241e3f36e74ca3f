#include <gtest/gtest.h>

#include "common/HotkeyText.h"
#include "common/KeyNames.h"

namespace plk {
namespace {

TEST(HotkeyText, Bindings) {
  struct Case {
    int32_t key, mod;
    const wchar_t* text;
  };
  const Case cases[] = {
      {83, 14, L"Win + Ctrl + Shift + S"},
      {75, 3, L"Ctrl + Alt + K"},
      {80, 15, L"Win + Ctrl + Shift + Alt + P"},
      {101, 8, L"Win + 5"},  // keypad 5 shares the main key's name
      {48, 8, L"Win + 0"},
      {32, 2, L"Ctrl + Space"},
      {112, 1, L"Alt + F1"},
      {135, 4, L"Shift + F24"},
      {37, 8, L"Win + Left"},
      {40, 12, L"Win + Shift + Down"},
      {186, 8, L"Win + ;"},
      {192, 8, L"Win + `"},
      {220, 8, L"Win + \\"},
      {222, 8, L"Win + '"},
      {108, 8, L"Win + ?????"},
      {111, 8, L"Win + /"},
      {179, 0, L"Play / pause (MM)"},  // a media key stands alone and shows its name alone
      {176, 8, L"Next(MM)"},
      {177, 0, L"Previous (MM)"},
      {178, 0, L"Stop (MM)"},
      {0, 8, L"None"},     // no key
      {0, 0, L"None"},
      {80, 0, L"None"},    // a letter needs a modifier
      {45, 8, L"None"},    // Insert has no name
      {136, 8, L"None"},   // past F24
      {193, 8, L"None"},   // between the punctuation ranges
      {80, 16, L"None"},   // no modifier the system knows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " mod " << c.mod);
    EXPECT_EQ(std::wstring(c.text), HotkeyText({c.key, c.mod}));
  }
}

TEST(KeyNames, LettersAndDigitsNameThemselves) {
  EXPECT_EQ(L"A", KeyName('A'));
  EXPECT_EQ(L"Z", KeyName('Z'));
  EXPECT_EQ(L"9", KeyName('9'));
  EXPECT_EQ(L"1", KeyName(97));  // keypad 1, the code of a lower-case a
}

}  // namespace
}  // namespace plk
