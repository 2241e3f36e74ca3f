#pragma once
// The help's table of hotkey commands, made from the command table: main.htm holds one marker
// line where the rows go, and help/build-chm puts them there (help/MakeMainPage.cpp).
#include <string>

namespace plk {

// The marker line of main.htm that the rows replace.
constexpr const char* kCommandRowsMarker = "<!-- command rows -->";

// One <tr> per command, in the settings tool's list order: its name, its default hotkey as the
// tool shows it, and its help line.
std::string CommandHelpRows();

// The page with its marker line replaced by the rows; empty when the page does not hold the
// marker exactly once.
std::string WithCommandRows(const std::string& page);

}  // namespace plk
