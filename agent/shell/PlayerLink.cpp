#include "agent/shell/PlayerLink.h"

#include "agent/osd/OsdWindow.h"
#include "agent/player/CITunesCOM.h"
#include "agent/player/ComCallWait.h"
#include "agent/shell/BridgeDisplayOnOsd.h"

namespace plk {

bool PlayerLink::Start(HWND mainWindow, OsdWindow& osd, const Settings& settings) {
  player_ = std::make_unique<PlayerThread>();
  const auto trackAskedFor = [this] {
    // The track a key asked for comes within moments (iTunes' event follows the call).
    constexpr unsigned long long kTrackKeyMs = 3000;
    return trackKey_.Within(GetTickCount64(), kTrackKeyMs);
  };
  return player_->Start(mainWindow, BridgeDisplayFromPlayer(osd, promptUpOnMain_, trackAskedFor), settings);
}

void PlayerLink::Stop(DWORD ms) {
  if (player_->Stop(ms))
    player_.reset();
  else
    player_.release();
}

void PlayerLink::WaitForAnswer(HANDLE done) {
  CITunesCOM* bridge = player_ ? player_->BridgeOnThisThread() : nullptr;
  if (bridge) {
    bridge->WhileUserAnswers([done] { WaitServingComCalls(done); }, false);
    return;
  }
  // The sleep timer's prompt, on this thread: a new track shows once it is answered.
  promptUpOnMain_ = true;
  WaitServingComCalls(done);
  promptUpOnMain_ = false;
  if (player_) player_->Post([](CITunesCOM& player) { player.ShowHeldTrack(); });
}

void PlayerLink::StartMedia(HWND mainWindow, OsdWindow& osd, std::function<void()> trackChanged) {
  media_ = std::make_unique<MediaSessionView>(mainWindow);
  media_->ShowOn(BridgeDisplayOnOsd(osd));
  media_->TellTrackChangesTo(std::move(trackChanged));
}

}  // namespace plk
