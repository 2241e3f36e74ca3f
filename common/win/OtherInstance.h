#pragma once
// Whether another process of this same program runs in the session: what tells a program that
// holds our single-instance name from one of our own (which may be starting, or ending behind
// its error box without a window).
namespace plk {

// Another process whose executable has this process's file name.
bool AnotherInstanceRuns();

}  // namespace plk
