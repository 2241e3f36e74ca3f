#include "tools/itunes-standin/StandinServer.h"

#include <objbase.h>

#include "tools/itunes-standin/EventConnectionPoint.h"

namespace standin {

StandinServer& StandinServer::Get() {
  static StandinServer server;
  return server;
}

void StandinServer::Load(Library library) {
  model_ = std::make_unique<PlayerModel>(std::move(library));
  ++generation_;
  queue_.clear();
  ShowNowPlaying();
}

void StandinServer::Fire(const Events& events) {
  if (events.empty()) return;
  queue_.insert(queue_.end(), events.begin(), events.end());
  PostMessageW(window, WM_STANDIN_FIRE, 0, 0);
  ShowNowPlaying();
}

void StandinServer::DeliverQueued() {
  // Calling a sink runs a modal loop in which this can be reached again; the outer loop delivers.
  if (delivering_) return;
  delivering_ = true;
  while (!queue_.empty()) {
    PlayerEvent e = queue_.front();
    queue_.pop_front();
    Deliver(e);
  }
  delivering_ = false;
}

void StandinServer::Deliver(const PlayerEvent& event) {
  if (sinks_) sinks_->Call(event);
}

int StandinServer::SinkCount() const { return sinks_ ? sinks_->Count() : 0; }

void StandinServer::StopAccepting() {
  if (classCookie) CoRevokeClassObject(classCookie);
  classCookie = 0;
  instanceMutex.reset();
}

void StandinServer::ShowNowPlaying() {
  if (!nowPlaying || !model_) return;
  std::wstring text = L"Nothing playing";
  Entry cur = model_->Current();
  if (cur.Valid()) {
    const TrackInfo& t = model_->TrackOf(cur);
    const wchar_t* state = model_->State() == PlayState::Playing ? L"Playing: "
                           : model_->State() == PlayState::Paused ? L"Paused: " : L"Stopped: ";
    text = state + t.name.value_or(L"") + L" \u2014 " + t.artist.value_or(L"") + L" (" +
           t.album.value_or(L"") + L")";
  }
  SetWindowTextW(nowPlaying, text.c_str());
}

}  // namespace standin
