#include "agent/player/ITunesAppProgram.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(ITunesAppProgram, IsThePathOfTheStoredCommandWithoutQuotesOrArguments) {
  const struct {
    const wchar_t* stored;
    const wchar_t* program;
  } cases[] = {
      {L"C:\\Program Files\\iTunes\\iTunes.exe", L"C:\\Program Files\\iTunes\\iTunes.exe"},
      {L"\"C:\\Program Files\\iTunes\\iTunes.exe\"", L"C:\\Program Files\\iTunes\\iTunes.exe"},
      {L"\"C:\\Program Files\\iTunes\\iTunes.exe\" /automation", L"C:\\Program Files\\iTunes\\iTunes.exe"},
      // COM's unquoted form: the path with blanks stays whole, the switch goes.
      {L"C:\\Program Files\\iTunes\\iTunes.EXE -Embedding", L"C:\\Program Files\\iTunes\\iTunes.EXE"},
      {L"  C:\\PROGRA~1\\iTunes\\iTunes.exe", L"C:\\PROGRA~1\\iTunes\\iTunes.exe"},
      // ".exe" inside a folder's name is not the program's end.
      {L"C:\\a.executables\\iTunes.exe /x", L"C:\\a.executables\\iTunes.exe"},
      {L"C:\\Tools\\player /x", L"C:\\Tools\\player"},
      {L"\"C:\\Program Files\\iTunes\\iTunes.exe", L""},  // the quote never closes
      {L"\"\"", L""},
      {L"   ", L""},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(std::wstring(c.program), ProgramOfCommand(c.stored)) << c.stored;
}

}  // namespace
}  // namespace plk
