// The help's table of hotkey commands, as help/build-chm makes main.htm from the command table:
// every command, in the settings tool's list order, with its default binding as the tool shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/CommandTable.h"
#include "common/HotkeyText.h"
#include "help/CommandHelpRows.h"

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
  const std::string source = ReadHelpPage("main.htm");
  ASSERT_FALSE(source.empty()) << "help/main.htm not found";
  const std::string page = WithCommandRows(source);
  ASSERT_FALSE(page.empty()) << "main.htm must hold the line " << kCommandRowsMarker << " once";
  const size_t table = page.find("<th>Default hotkey</th>");
  ASSERT_NE(std::string::npos, table);
  size_t previous = table;
  for (int position = 0; position < kCommandCount; ++position) {
    const CommandInfo& command = *CommandAtListPosition(position);
    const std::string row = "<tr><td>" + Ascii(command.toolName) + "</td><td>" +
                            Ascii(HotkeyText(command.defaultBinding)) + "</td><td>" + command.help + "</td></tr>";
    const size_t at = page.find(row);
    ASSERT_NE(std::string::npos, at) << "no row " << row;
    EXPECT_GT(at, previous) << row << " out of the settings tool's order";
    previous = at;
  }
  EXPECT_LT(previous, page.find("</table>", table)) << "the rows must sit inside the table";
}

TEST(HelpHotkeyTableTest, PageWithoutOrWithTwoMarkersIsRefused) {
  const std::string marker = std::string(kCommandRowsMarker) + "\n";
  EXPECT_EQ("", WithCommandRows("<table>\n</table>\n"));
  EXPECT_EQ("", WithCommandRows("<table>\n" + marker + marker + "</table>\n"));
}

}  // namespace
}  // namespace plk
