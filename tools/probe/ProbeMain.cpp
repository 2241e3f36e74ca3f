// plk-probe: looks at and pokes running programs as the user's desktop sees them, for the
// end-to-end tests. Results on stdout (UTF-8, one value a line); exit 0 done, 1 not found or
// timed out, 2 usage error.
#include <string>

#include "tools/probe/ProbeArgs.h"
#include "tools/probe/ProbeCommands.h"
#include "tools/probe/ProbeOutput.h"
#include "tools/probe/ProbeServer.h"

namespace {

const wchar_t kUsage[] =
    L"usage: plk-probe COMMAND [SELECTOR] [OPTIONS] [VALUES]\n"
    L"selector: --hwnd H | --class C | --title T | --title-contains T | --pid N\n"
    L"          [--scope top|message|any] [--visible]\n"
    L"          [--child C] [--child-id N] [--child-text T] [--child-index K]\n"
    L"commands:\n"
    L"  find SEL [--all] [--timeout MS]     print the window's handle (all matches with --all)\n"
    L"  list [SEL]                          print every matching handle (none: exit 0)\n"
    L"  wait SEL [--timeout MS]             wait for the window (5000), print its handle\n"
    L"  gone SEL [--timeout MS]             wait until no window matches (5000)\n"
    L"  up-for SEL [--timeout MS]           wait for the window to show, then to hide; prints up=MS\n"
    L"  post SEL MSG [WPARAM [LPARAM]] [--count N]   post a message, N times in a row (numbers\n"
    L"                                      or names: WM_APP+5, IDOK;\n"
    L"                                      reg:NAME for a registered message)\n"
    L"  post --thread TID MSG [WPARAM [LPARAM]]   post it to a thread's queue\n"
    L"  broadcast MSG [WPARAM [LPARAM]] [--timeout MS]   post it to every top-level window\n"
    L"                                      (HWND_BROADCAST); with --timeout, send it to each in\n"
    L"                                      turn as the system does, skipping hung ones\n"
    L"  send SEL MSG [WPARAM [LPARAM]] [--timeout MS]   send it, print the result\n"
    L"  settext SEL TEXT                    send WM_SETTEXT, print the result\n"
    L"  info SEL                            key=value lines: hwnd class title rect visible style\n"
    L"                                      exstyle pid tid parent owner message-only id\n"
    L"  title|class|text|rect|visible|style|exstyle|pid SEL   one property\n"
    L"  msgbox-text [SEL] [--timeout MS]    text of a message box (class #32770 by default)\n"
    L"  msgbox-press [SEL] --button B       press IDOK/IDCANCEL/IDYES/IDNO/number or \"&Yes\"\n"
    L"  clip-get | clip-set TEXT [--format NAME]   the clipboard's text (set: also a registered\n"
    L"                                      format NAME holding the same text)\n"
    L"  clip-formats                        the clipboard's formats, one name (or number) a line\n"
    L"  tray SEL [--id N]                   exit 0 when the window has that tray icon (id 0)\n"
    L"  foreground SEL                      bring the window to the front (SetForegroundWindow)\n"
    L"  tray-delete SEL [--id N]            take the window's tray icon away (a shell restart)\n"
    L"  hotkey-held MOD KEY                 exit 0 when another program holds the hotkey\n"
    L"  list-items SEL                      print the items of a list box, one a line\n"
    L"  hotkey-hold MOD KEY [MOD KEY ...] [--timeout MS]\n"
    L"                                      hold the hotkeys (60000 ms), print \"held\" first, then\n"
    L"                                      \"hotkey N\" for each press of pair N\n"
    L"  key-watch [--timeout MS]            print the keyboard's events as a low-level hook sees them\n"
    L"  key-send VK[:up] ...                send key events with SendInput (pressed, or released)\n"
    L"  key-down VK                         exit 0 when the key is down now\n"
    L"  typing-window [--timeout MS]        a window \"plk-probe typing\" printing \"char 0xNN\" for each\n"
    L"                                      character, \" win\" added when Win was down for it\n"
    L"  wait-exit --pid N [--timeout MS]    wait for the process to end, print its exit code\n"
    L"  agent-stub [--timeout MS] [--class NAME]  a window \"Plektra\" (of class Plektra) printing\n"
    L"                                      the control messages it gets\n"
    L"  full-screen [--timeout MS]          a foreground window over the whole primary monitor (60000),\n"
    L"                                      \"shown\" once it is in front\n"
    L"  hold-file PATH [--timeout MS] [--exclusive]  keep a file open without delete sharing\n"
    L"                                      (or, exclusive, without any) (10000)\n"
    L"  hold-mutex NAME [--timeout MS]      create and own the named mutex first (10000)\n"
    L"  out-of-memory LOG [--own-thread]    let a bad_alloc escape (the main thread, or a thread of\n"
    L"                                      its own) under the programs' fatal-error handler\n"
    L"  usage --pid N                       key=value lines: handles private workingset peak gdi user\n"
    L"  serve                               answer requests on stdin for a whole test run (ProbeServer.h)\n";

}  // namespace

// Settles what needs no parsed options first, serve and help, then parses the rest and hands over
// to RunProbeCommand. For `find --class X`, argc is 4: argv[1] is the command and parsing starts
// at `--class`, index 2.
int wmain(int argc, wchar_t** argv) {
  // argc counts the program name, so 1 means no command was given. This has to come before argv[1]
  // is read, as that entry is then null and no string can be built from it.
  if (argc < 2) {
    // Two plain wide strings cannot be joined with +, so one side is made a std::wstring first.
    PrintError(L"no command\n" + std::wstring(kUsage));
    return kProbeUsage;
  }
  std::wstring command = argv[1];
  // Taken before parsing, since serve reads its arguments from standard input, one set per
  // request. Those requests do not come back through wmain: the server calls RunProbeCommand
  // itself.
  if (command == L"serve") return ServeProbeRequests();
  // Asking for help is a success, so it prints to standard output and exits 0, while the same text
  // after a mistake goes to standard error with exit 2.
  if (command == L"help" || command == L"--help") {
    PrintLine(kUsage);
    return kProbeOk;
  }
  ProbeArgs args;
  std::wstring error;
  // Index 2 skips the program name and the command. The server builds its argument list with a
  // name in front so that the same index holds there.
  if (!args.Parse(argc, argv, 2, error)) {
    PrintError(error);
    return kProbeUsage;
  }
  // Starts as a usage error, so a command that left the code unset would not pass for a success.
  int exitCode = kProbeUsage;
  // False means only that the command does not exist. A command that ran and failed returns true
  // and reports through exitCode.
  if (!RunProbeCommand(command, args, exitCode)) {
    PrintError(L"unknown command " + command + L"\n" + kUsage);
    return kProbeUsage;
  }
  return exitCode;
}
