// The command table against tests/common/fixtures/commands.txt, the one golden list of every
// command's facts: the orders there are what config.xml, the registration and the settings tool's
// list have always had, so a row that moves shows here by its name and column.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/CommandTable.h"
#include "common/HotkeyTable.h"
#include "common/HotkeyText.h"
#include "tests/common/ConfigFixture.h"

namespace plk {
namespace {

std::string Ascii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

const char* NeedsName(Needs needs) {
  switch (needs) {
    case Needs::Nothing: return "nothing";
    case Needs::Window: return "window";
    case Needs::Connection: return "connection";
  }
  return "?";
}

const char* GuardName(Guard guard) {
  switch (guard) {
    case Guard::None: return "-";
    case Guard::Always: return "always";
    case Guard::IfStarted: return "if-started";
  }
  return "?";
}

const char* PromptName(Prompt prompt) {
  switch (prompt) {
    case Prompt::None: return "-";
    case Prompt::Context: return "context";
    case Prompt::Asks: return "asks";
  }
  return "?";
}

const char* SessionName(WithSession with) {
  switch (with) {
    case WithSession::Session: return "session";
    case WithSession::Agent: return "agent";
    case WithSession::Unavailable: return "itunes only";
  }
  return "?";
}

// One command as the fixture writes it: the columns of its header line, tab-separated.
std::string Line(const CommandInfo& c) {
  std::ostringstream line;
  line << c.slot << '\t' << static_cast<int>(c.id) << '\t' << c.configKey << '\t' << Ascii(c.toolName) << '\t'
       << Ascii(HotkeyText(c.defaultBinding)) << '\t' << c.registerAt << '\t' << c.saveAt << '\t'
       << NeedsName(c.needs) << '\t' << GuardName(c.guard) << '\t' << (c.foreground ? "foreground" : "-") << '\t'
       << PromptName(c.prompt) << '\t' << (c.shows == Shows::Track ? "track" : "-") << '\t'
       << SessionName(c.withSession);
  return line.str();
}

std::vector<std::string> FixtureLines() {
  std::istringstream text(test::Fixture("commands.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

TEST(CommandTable, EveryRowMatchesTheGoldenList) {
  const std::vector<std::string> expected = FixtureLines();
  if (expected.size() != static_cast<size_t>(kCommandCount)) {
    std::string table;
    for (int slot = 0; slot < kCommandCount; ++slot) table += Line(CommandAtSlot(slot)) + "\n";
    FAIL() << "commands.txt has " << expected.size() << " lines for " << kCommandCount
           << " commands; the table's rows read:\n" << table;
  }
  for (int slot = 0; slot < kCommandCount; ++slot) EXPECT_EQ(expected[slot], Line(CommandAtSlot(slot)));
}

TEST(CommandTable, LookupsByIdSlotAndListPositionAgree) {
  for (int slot = 0; slot < kCommandCount; ++slot) {
    const CommandInfo& command = CommandAtSlot(slot);
    SCOPED_TRACE(command.configKey);
    EXPECT_EQ(slot, CommandWithId(command.id).slot);
    EXPECT_EQ(slot, CommandAtListPosition(static_cast<int>(command.id))->slot);
    EXPECT_EQ(slot, kHotkeySaveOrder[command.saveAt]);
    EXPECT_EQ(command.id, kHotkeyRegistrationOrder[command.registerAt]);
  }
  EXPECT_EQ(nullptr, CommandAtListPosition(-1));
  EXPECT_EQ(nullptr, CommandAtListPosition(kCommandCount));
}

TEST(CommandTable, DefaultsGoToEachCommandsSlot) {
  HotkeyTable table{};
  SetDefaultHotkeys(table);
  for (int slot = 0; slot < kCommandCount; ++slot)
    EXPECT_EQ(CommandAtSlot(slot).defaultBinding, table[slot]) << CommandAtSlot(slot).configKey;
  EXPECT_EQ((HotkeyBinding{'X', kModWin}), BindingOf(table, CommandId::ClearSearch));
}

TEST(CommandTable, KeysAreDistinctWhateverTheLetterCase) {
  std::set<std::string> keys;
  for (int slot = 0; slot < kCommandCount; ++slot) {
    std::string key = CommandAtSlot(slot).configKey;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(keys.insert(key).second) << key;
  }
}

}  // namespace
}  // namespace plk
