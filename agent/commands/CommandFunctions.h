#pragma once
// The functions that run commands, by id: a file of commands lists its rows {id, function}, and
// the dispatcher indexes the result by a hotkey's number. The checks make a row missing, doubled
// or in the wrong file a build error rather than a key that runs another command or nothing.
#include <array>
#include <cstddef>

#include "common/CommandTable.h"

namespace plk {

template <typename Function>
struct CommandFunction {
  CommandId id;
  Function run;
};

// The rows' functions at their ids; null at the ids without a row.
template <typename Function, size_t N>
constexpr std::array<Function, kCommandCount> FunctionsById(const CommandFunction<Function> (&rows)[N]) {
  std::array<Function, kCommandCount> run{};
  for (const CommandFunction<Function>& row : rows) run[static_cast<int>(row.id)] = row.run;
  return run;
}

// Whether the rows name, each exactly once and with a function, the commands whose row in
// kCommands `belongs` picks, and no other.
template <typename Function, size_t N, typename Belongs>
constexpr bool NamesEachOnce(const CommandFunction<Function> (&rows)[N], Belongs belongs) {
  int count[kCommandCount] = {};
  for (const CommandFunction<Function>& row : rows) {
    if (!row.run || !belongs(CommandWithId(row.id))) return false;
    ++count[static_cast<int>(row.id)];
  }
  for (const CommandInfo& info : kCommands)
    if (count[static_cast<int>(info.id)] != (belongs(info) ? 1 : 0)) return false;
  return true;
}

}  // namespace plk
