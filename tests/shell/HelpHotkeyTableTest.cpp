// The help's table of hotkey commands matches the command table: every command, in the settings
// tool's list order, with its default binding as the tool shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/CommandTable.h"
#include "common/HotkeyText.h"

namespace plk {
namespace {

std::string ReadHelpPage(const std::string& name) {
  std::ifstream in(std::string(PLK_HELP_SOURCES) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Ascii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

TEST(HelpHotkeyTableTest, MainPageListsEveryCommandWithItsDefault) {
  const std::string page = ReadHelpPage("main.htm");
  ASSERT_FALSE(page.empty()) << "help/main.htm not found";
  size_t previous = 0;
  for (int position = 0; position < kCommandCount; ++position) {
    const CommandInfo& command = *CommandAtListPosition(position);
    const std::string row = "<tr><td>" + Ascii(command.toolName) + "</td><td>" +
                            Ascii(HotkeyText(command.defaultBinding)) + "</td>";
    const size_t at = page.find(row);
    ASSERT_NE(std::string::npos, at) << "no row " << row;
    EXPECT_GT(at, previous) << row << " out of the settings tool's order";
    previous = at;
  }
}

}  // namespace
}  // namespace plk
