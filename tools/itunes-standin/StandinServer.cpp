#include "tools/itunes-standin/StandinServer.h"

#include <objbase.h>

#include "tools/itunes-standin/AppObject.h"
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

int StandinServer::HeldByClients(std::wstring* byKind) const {
  std::map<std::wstring, int> held = objects_.All();
  // The player keeps one reference to its application object and its connection point; COM's
  // stubs hold one more for each interface of them a client has, so each counts once while any
  // reference beyond the player's own is out.
  held[L"app"] = app_ && app_->RefCount() > 1 ? 1 : 0;
  held[L"events"] = sinks_ && sinks_->RefCount() > 1 ? 1 : 0;
  int total = 0;
  if (byKind) byKind->clear();
  for (const auto& [kind, count] : held) {
    if (count <= 0) continue;
    total += count;
    if (byKind) *byKind += (byKind->empty() ? L"" : L" ") + kind + L'=' + std::to_wstring(count);
  }
  return total;
}

void StandinServer::DisableCalls(int reason) {
  if (callsDisabled_) return;
  // Refused from the announcement on: a client may call back while event 6 is still on its way.
  callsDisabled_ = true;
  Deliver({kComCallsDisabled, {}, reason});
}

void StandinServer::EnableCalls() {
  if (!callsDisabled_) return;
  callsDisabled_ = false;
  Deliver({kComCallsEnabled, {}, 0});
}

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
