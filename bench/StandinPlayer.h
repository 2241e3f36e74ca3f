#pragma once
// The stand-in player the benchmarks that call a player measure against: the bridge connected to
// it (COM starts it when none runs) and the player playing its demo library, repeating all of it
// so that "next" never runs out of tracks.
#include "agent/player/CITunesCOM.h"
#include "bench/BenchStages.h"
#include "tools/itunes-standin/ControlChannel.h"

namespace plk {

// Two stages of their own; false when there is no player to connect to or it does not play.
inline bool ConnectToPlayingStandin(CITunesCOM& bridge, standin::ControlChannel& player, BenchStages& stages) {
  // COM gives up on a player that does not offer its class object after about 30 s; there are at
  // most two such starts here.
  stages.Begin("the bridge's connection to the stand-in player (COM starts it when none runs)", 75000);
  bridge.Connect(false);
  if (!bridge.Attached()) {
    bridge.Disconnect();
    ITunesApp::Create();  // COM starts the player
    bridge.Connect(false);
  }
  stages.Begin("the player's control channel: load, play, repeat all", 40000);
  return bridge.Attached() && player.Send(L"load") && player.Send(L"play") && player.Send(L"repeat all");
}

}  // namespace plk
