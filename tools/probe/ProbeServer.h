#pragma once
// `plk-probe serve`: one long-lived probe for a whole test run, so that a test's many look-ups
// and player requests do not each start a Windows process. Requests come on standard input and
// answers go to standard output, both as length-prefixed UTF-8:
//   request: "<n>\n" then n times "<bytes>\n<argument bytes>"   (argument 0 is the command;
//            "ctl" passes the rest to the stand-in player's control channel)
//   answer:  "<exit code> <bytes>\n<output bytes>"               (standard output and errors)
// It ends when its input ends.
int ServeProbeRequests();
