#pragma once
// What happens to iTunes' track events that arrive while the bridge is in the middle of its own
// work. COM lets an event in during any call of ours (it waits serving the apartment), so an
// event can come in the middle of a command or a refresh; acting on it there would read a new
// track in the middle of the old one's steps. The gate decides, from its state alone:
//
//   Idle            nothing under way: an event is handled at once
//   Busy            a step (calls to iTunes) under way: an event waits for its end
//   EventWaiting    a step under way and an event waited: handled once the step is done
//
// A step may run inside a step (a command's refresh); only the outermost step's end lets the
// event waiting through. While the user answers a box or a prompt inside a step, the gate starts
// afresh (events are handled at once, so the track is current for what the box lets run), and
// a new track's display may be held until the answer is in (the prompt covers the screen);
// once it is, the gate is as before and the held display is shown.
//
// Portable: no COM, no windows.
#include <vector>

namespace plk {

enum class GateState { Idle, Busy, EventWaiting };

enum class GateInput {
  StepBegins,
  StepEnds,
  TrackEvent,   // a play or track-change event of iTunes
  TrackShown,   // a refreshed track is to be shown
};

enum class GateAction {
  None,
  Refresh,      // read (and show) the current track now, as a step
  Show,         // show the track now
  Held,         // the track's display waits for the answer
};

class EventGate {
 public:
  // Feeds one input; what the bridge must do now.
  GateAction On(GateInput input);

  // The user answers (a box, a prompt) inside whatever is under way; `holdDisplay`: a new track
  // is shown only once the answer is in. Refresh when an event was waiting, to be handled now.
  GateAction AnswerBegins(bool holdDisplay);
  // The answer is in: the gate is as it was. Show when a display was held for it.
  GateAction AnswerEnds();

  GateState State() const { return top().state; }
  // A step is under way (events wait).
  bool Busy() const { return top().state != GateState::Idle; }
  // Inside an answer.
  bool Answering() const { return frames_.size() > 1; }
  // A new track's display would be held now.
  bool HoldsDisplay() const { return top().holdDisplay; }

 private:
  struct Frame {
    GateState state = GateState::Idle;
    int depth = 0;           // steps under way, nested
    bool holdDisplay = false;
    bool displayHeld = false;
  };
  Frame& top() { return frames_.back(); }
  const Frame& top() const { return frames_.back(); }

  std::vector<Frame> frames_{Frame{}};
};

}  // namespace plk
