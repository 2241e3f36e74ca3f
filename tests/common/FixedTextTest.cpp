// Texts copied into fixed wide-character fields: always terminated, never past the field, and a
// surrogate pair is kept whole or left out whole.
#include "common/FixedText.h"

#include <gtest/gtest.h>

#include <string>

namespace plk {
namespace {

constexpr wchar_t kHigh = static_cast<wchar_t>(0xD83D);  // U+1F600 as UTF-16
constexpr wchar_t kLow = static_cast<wchar_t>(0xDE00);
constexpr wchar_t kUntouched = L'#';

std::wstring Units(std::initializer_list<wchar_t> units) { return std::wstring(units); }

TEST(FixedText, CopiesIntoTheFieldAndNeverCutsAPair) {
  const std::wstring smile = Units({kHigh, kLow});
  struct Case {
    std::wstring text;
    size_t capacity;
    std::wstring copied;
  };
  const Case cases[] = {
      {L"abc", 8, L"abc"},                                    // room to spare
      {L"abcd", 5, L"abcd"},                                  // exactly capacity - 1
      {L"abcdef", 5, L"abcd"},                                // cut, the terminator in the last unit
      {L"abc" + smile, 6, L"abc" + smile},                    // the pair ends at the limit: kept
      {L"abc" + smile + L"d", 6, L"abc" + smile},             // cut just after the pair
      {L"abcd" + smile, 6, L"abcd"},                          // the pair across the limit: left out
      {smile + smile, 4, smile},                              // the second pair across the limit
      {smile, 2, L""},                                        // no room for the pair at all
      {L"abc" + Units({kHigh}), 5, L"abc" + Units({kHigh})},  // not cut: the text as it is
      {L"", 3, L""},
      {L"abc", 1, L""},                                       // room only for the terminator
  };
  for (const Case& c : cases) {
    std::wstring field(c.capacity + 4, kUntouched);
    const size_t copied = CopyToField(c.text, field.data(), c.capacity);
    const std::wstring shown(field.c_str());
    EXPECT_EQ(c.copied, shown) << "capacity " << c.capacity << ", text of " << c.text.size();
    EXPECT_EQ(c.copied.size(), copied);
    // Nothing written past the field.
    EXPECT_EQ(std::wstring(4, kUntouched), field.substr(c.capacity)) << "capacity " << c.capacity;
  }
}

TEST(FixedText, AFieldWithoutRoomIsLeftAlone) {
  wchar_t field[2] = {kUntouched, kUntouched};
  EXPECT_EQ(0u, CopyToField(L"abc", field, 0));
  EXPECT_EQ(kUntouched, field[0]);
}

TEST(FixedText, AnArrayFieldTakesItsOwnCapacity) {
  wchar_t field[5];
  EXPECT_EQ(3u, CopyToField(L"abc" + Units({kHigh, kLow}), field));
  EXPECT_EQ(std::wstring(L"abc"), field);
}

TEST(FixedText, CutLengthKeepsPairsWhole) {
  const std::wstring text = L"ab" + Units({kHigh, kLow}) + L"c";
  EXPECT_EQ(5u, CutLength(text, 9));
  EXPECT_EQ(5u, CutLength(text, 5));
  EXPECT_EQ(4u, CutLength(text, 4));
  EXPECT_EQ(2u, CutLength(text, 3));
  EXPECT_EQ(0u, CutLength(text, 0));
}

TEST(FixedText, FieldStringStopsAtTheTerminatorOrTheFieldsEnd) {
  wchar_t field[6] = L"ab\0cd";
  EXPECT_EQ(FieldString(field), L"ab");
  const wchar_t full[3] = {L'x', L'y', L'z'};  // no terminator: never read past the field
  EXPECT_EQ(FieldString(full), L"xyz");
}

}  // namespace
}  // namespace plk
