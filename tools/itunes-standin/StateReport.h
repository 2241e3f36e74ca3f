#pragma once
// What the control channel's "state" and "order" commands print: one key=value line each, values
// with \\ \n \r \t escapes; a track field whose text is null has no line.
#include <string>

#include "tools/itunes-standin/PlayerModel.h"

namespace standin {

struct WindowFacts {
  std::wstring title;
  std::wstring search;
  bool visible = false;
  bool minimized = false;
  bool foreground = false;
  bool searchFocus = false;  // the search box has the player's keyboard focus
};

std::wstring StateReport(const PlayerModel& model, const WindowFacts& window, int sinks);
// The play order of a playlist: "<index>\t<track id>\t<name>\t<artist>\t<album>" lines.
std::wstring OrderReport(const PlayerModel& model, int playlist);

}  // namespace standin
