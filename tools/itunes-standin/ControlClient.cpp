#include "tools/itunes-standin/ControlClient.h"

#include <windows.h>

#include <pugixml.hpp>

#include "tools/itunes-standin/ControlChannel.h"

namespace standin {

namespace {

std::wstring* g_output = nullptr;  // the caller's capture, if any

void Write(DWORD which, const std::wstring& text) {
  if (g_output) {
    *g_output += text;
    return;
  }
  std::string bytes = pugi::as_utf8(text);
  HANDLE out = GetStdHandle(which);
  DWORD written = 0;
  if (out && out != INVALID_HANDLE_VALUE && !bytes.empty())
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

const wchar_t kHelp[] =
    L"usage: iTunes.exe --ctl <command> [arguments]\n"
    L"  state                  current playlist and track with every field, volume, mute, shuffle,\n"
    L"                         repeat, position, window title, search text and focus, advised\n"
    L"                         sinks, the objects clients hold, whether calls are refused, the\n"
    L"                         quit's state\n"
    L"  log | log clear        every automation call with its arguments, and the events fired\n"
    L"  log times              the same, each line after the time its call arrived (ms, the\n"
    L"                         system's performance clock) and a tab\n"
    L"  order [PLAYLIST]       the play order of the current (or named) playlist\n"
    L"  play | pause | playpause | stop | next | prev | backtrack\n"
    L"  next N                 N track changes in a row, each with its events\n"
    L"  fastforward | rewind | resume   seek while playing, and back to playing\n"
    L"  volume N | mute on|off | shuffle on|off | repeat off|one|all | seek SECONDS\n"
    L"  select PLAYLIST [INDEX] make the track at that play-order index current\n"
    L"  search [TEXT...]       put text in the search box\n"
    L"  focus search|window    give the keyboard focus to the search box or the window itself\n"
    L"  load [FILE]            play this library fixture (none: the demo library)\n"
    L"  edit ID FIELD VALUE    edit a track (name artist album comment grouping genre rating year)\n"
    L"  delete ID              remove a track from the library\n"
    L"  quit                   close the player as a user would: event 9, a wait of up to 5 s for\n"
    L"                         clients to let go of every object, then 8 (or a warning while\n"
    L"                         objects are still held; quit again to quit anyway)\n"
    L"  packaged on|off        write files as a packaged app: a new file under AppData (or the\n"
    L"                         temp folder) goes to the private folder state's packaged.root\n"
    L"                         names; a file that exists is written in place\n"
    L"  crash                  end at once, without any event\n"
    L"  reject MS | retrylater MS   refuse every call for MS milliseconds (0 ends it)\n"
    L"  block MS               hang for MS milliseconds (events 6 and 7 around it)\n"
    L"  refuse-events find|advise|off   fail FindConnectionPoint or Advise from now on\n"
    L"  modal MS               a modal dialog for MS milliseconds: 6, calls refused, then 7\n"
    L"exit code: 0 done, 1 bad request, 2 not running, 3 no answer\n";

}  // namespace

int RunControlClient(const std::vector<std::wstring>& args, std::wstring* output) {
  g_output = output;
  if (args.empty() || args[0] == L"help") {
    Write(args.empty() ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE, kHelp);
    return args.empty() ? kControlBadRequest : kControlOk;
  }
  ControlChannel channel;
  // Generous: a player blocked on purpose answers only when it is done.
  const DWORD status = channel.Send(args, 120000);
  if (status == kControlNotRunning) {
    Write(STD_ERROR_HANDLE, L"the iTunes stand-in is not running\n");
    return kControlNotRunning;
  }
  if (status == kControlNoAnswer) {
    Write(STD_ERROR_HANDLE, L"the iTunes stand-in did not answer\n");
    return kControlNoAnswer;
  }
  Write(status == kControlOk ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE, channel.Answer());
  return static_cast<int>(status);
}

}  // namespace standin
