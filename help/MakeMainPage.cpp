// Writes main.htm with the table of hotkey commands filled in from the command table.
// Usage: make-main-page SOURCE.htm OUTPUT.htm (help/build-chm builds and runs it on the host).
#include <fstream>
#include <iostream>
#include <sstream>

#include "help/CommandHelpRows.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-main-page SOURCE.htm OUTPUT.htm\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream page;
  page << in.rdbuf();
  const std::string filled = plk::WithCommandRows(page.str());
  if (filled.empty()) {
    std::cerr << "make-main-page: " << argv[1] << " must hold the line " << plk::kCommandRowsMarker << " once\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << filled;
  return out ? 0 : 1;
}
