#include "help/CommandHelpRows.h"

#include <cstring>

#include "common/CommandTable.h"
#include "common/HotkeyText.h"

namespace plk {

namespace {

// The names and key texts are ASCII; HTML entities carry anything else.
std::string Ascii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

std::string CommandHelpRows() {
  std::string rows;
  for (int position = 0; position < kCommandCount; ++position) {
    const CommandInfo& command = *CommandAtListPosition(position);
    rows += "<tr><td>" + Ascii(command.toolName) + "</td><td>" + Ascii(HotkeyText(command.defaultBinding)) +
            "</td><td>" + command.help + "</td></tr>\n";
  }
  return rows;
}

std::string WithCommandRows(const std::string& page) {
  const std::string marker = std::string(kCommandRowsMarker) + "\n";
  const size_t at = page.find(marker);
  if (at == std::string::npos || page.find(marker, at + 1) != std::string::npos) return {};
  return page.substr(0, at) + CommandHelpRows() + page.substr(at + marker.size());
}

}  // namespace plk
