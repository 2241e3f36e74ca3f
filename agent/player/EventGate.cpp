#include "agent/player/EventGate.h"

namespace plk {

GateAction EventGate::On(GateInput input) {
  Frame& f = top();
  switch (input) {
    case GateInput::StepBegins:
      ++f.depth;
      if (f.state == GateState::Idle) f.state = GateState::Busy;
      return GateAction::None;
    case GateInput::StepEnds:
      if (f.depth == 0) return GateAction::None;  // unpaired: nothing was under way
      if (--f.depth > 0) return GateAction::None;
      if (f.state == GateState::EventWaiting) {
        f.state = GateState::Idle;
        return GateAction::Refresh;  // the latest event that waited, as a step of its own
      }
      f.state = GateState::Idle;
      return GateAction::None;
    case GateInput::TrackEvent:
      if (f.state == GateState::Idle) return GateAction::Refresh;
      f.state = GateState::EventWaiting;  // only the latest counts: the track now playing
      return GateAction::None;
    case GateInput::TrackShown:
      if (!f.holdDisplay) return GateAction::Show;
      f.displayHeld = true;
      return GateAction::Held;
  }
  return GateAction::None;
}

GateAction EventGate::AnswerBegins(bool holdDisplay) {
  Frame& outer = top();
  // An event that waited for the step the answer interrupts is handled now, inside the answer.
  const bool waited = outer.state == GateState::EventWaiting;
  if (waited) outer.state = GateState::Busy;
  Frame answer;
  answer.holdDisplay = holdDisplay;
  frames_.push_back(answer);
  return waited ? GateAction::Refresh : GateAction::None;
}

GateAction EventGate::AnswerEnds() {
  if (frames_.size() < 2) return GateAction::None;  // unpaired
  const bool held = top().displayHeld;
  frames_.pop_back();
  if (!held) return GateAction::None;
  // An outer answer that holds its displays too keeps this one for its own end.
  if (top().holdDisplay) {
    top().displayHeld = true;
    return GateAction::Held;
  }
  return GateAction::Show;
}

}  // namespace plk
