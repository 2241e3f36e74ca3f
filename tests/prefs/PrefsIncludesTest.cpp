// The settings tool draws its preview with the shared renderer (render/) and knows nothing of the
// agent's own code: no file of prefs/ includes a header from agent/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A line `#include "agent/..."` or `<agent/...>`, however spaced, and `./agent/` too.
bool IncludesAgent(const std::string& line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return false;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return false;
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return false;
  std::string path = line.substr(at + 1);
  if (path.rfind("./", 0) == 0) path.erase(0, 2);
  return path.rfind("agent/", 0) == 0;
}

TEST(PrefsIncludes, TheLineRuleSeesEverySpellingOfAnAgentInclude) {
  struct Case {
    const char* line;
    bool agent;
  };
  const Case cases[] = {
      {"#include \"agent/osd/OsdWindow.h\"", true},
      {"  #  include \"agent/player/CITunesCOM.h\"", true},
      {"#include <agent/shell/Agent.h>", true},
      {"#include \"./agent/osd/OsdWindow.h\"", true},
      {"#include \"render/DrawOsd.h\"", false},
      {"#include \"common/Settings.h\"", false},
      {"// the agent/ folder is the agent's own", false},
      {"IDI_PLEKTRAPREFS ICON \"agent/shell/res/Plektra.ico\"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IncludesAgent(c.line), c.agent) << c.line;
}

TEST(PrefsIncludes, NoFileOfTheSettingsToolIncludesTheAgent) {
  const std::filesystem::path prefs(PLK_PREFS_SOURCES);
  ASSERT_TRUE(std::filesystem::is_directory(prefs)) << prefs.string();
  std::vector<std::string> found;
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(prefs)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".rc")) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (IncludesAgent(line)) found.push_back(entry.path().filename().string() + ":" + std::to_string(number) + ": " + line);
  }
  // An empty or unreadable folder would pass for the wrong reason.
  EXPECT_GT(files, 10u);
  std::string list;
  for (const std::string& f : found) list += f + "\n";
  EXPECT_TRUE(found.empty()) << list;
}

}  // namespace
