#include <gtest/gtest.h>

#include <vector>

#include "agent/player/EventGate.h"

namespace plk {
namespace {

using S = GateState;
using I = GateInput;
using A = GateAction;

// Brings a fresh gate into `state` (one step deep where a step is under way).
EventGate GateIn(S state) {
  EventGate gate;
  if (state != S::Idle) gate.On(I::StepBegins);
  if (state == S::EventWaiting) gate.On(I::TrackEvent);
  return gate;
}

TEST(EventGate, EachStateAndInput) {
  struct Case { S from; I input; S to; A action; };
  const Case cases[] = {
      {S::Idle, I::StepBegins, S::Busy, A::None},
      {S::Idle, I::StepEnds, S::Idle, A::None},           // unpaired: nothing was under way
      {S::Idle, I::TrackEvent, S::Idle, A::Refresh},      // handled at once
      {S::Idle, I::TrackShown, S::Idle, A::Show},
      {S::Busy, I::StepBegins, S::Busy, A::None},
      {S::Busy, I::StepEnds, S::Idle, A::None},
      {S::Busy, I::TrackEvent, S::EventWaiting, A::None},  // never in the middle of a step
      {S::Busy, I::TrackShown, S::Busy, A::Show},
      {S::EventWaiting, I::StepBegins, S::EventWaiting, A::None},
      {S::EventWaiting, I::StepEnds, S::Idle, A::Refresh},  // once the step is done
      {S::EventWaiting, I::TrackEvent, S::EventWaiting, A::None},
      {S::EventWaiting, I::TrackShown, S::EventWaiting, A::Show},
  };
  for (const Case& c : cases) {
    EventGate gate = GateIn(c.from);
    ASSERT_EQ(gate.State(), c.from);
    EXPECT_EQ(gate.On(c.input), c.action) << static_cast<int>(c.from) << " " << static_cast<int>(c.input);
    EXPECT_EQ(gate.State(), c.to) << static_cast<int>(c.from) << " " << static_cast<int>(c.input);
  }
}

TEST(EventGate, OnlyTheOutermostStepLetsTheWaitingEventThroughAndOnlyOnce) {
  EventGate gate;
  gate.On(I::StepBegins);
  gate.On(I::StepBegins);  // a refresh inside a command
  gate.On(I::TrackEvent);
  gate.On(I::TrackEvent);  // the latest stands for both
  EXPECT_EQ(gate.On(I::StepEnds), A::None);
  EXPECT_TRUE(gate.Busy());
  EXPECT_EQ(gate.On(I::StepEnds), A::Refresh);
  EXPECT_EQ(gate.On(I::StepBegins), A::None);  // the refresh's own step
  EXPECT_EQ(gate.On(I::StepEnds), A::None);
  EXPECT_EQ(gate.State(), S::Idle);
}

TEST(EventGate, AnAnswerInsideAStepTakesEventsAtOnceAndPutsTheStepBack) {
  EventGate gate = GateIn(S::EventWaiting);
  // The event that waited for the interrupted step is handled as the answer begins.
  EXPECT_EQ(gate.AnswerBegins(false), A::Refresh);
  EXPECT_TRUE(gate.Answering());
  EXPECT_EQ(gate.State(), S::Idle);
  EXPECT_EQ(gate.On(I::TrackEvent), A::Refresh);
  EXPECT_EQ(gate.On(I::TrackShown), A::Show);
  EXPECT_EQ(gate.AnswerEnds(), A::None);
  // Back in the step, which no longer has an event waiting.
  EXPECT_FALSE(gate.Answering());
  EXPECT_EQ(gate.State(), S::Busy);
  EXPECT_EQ(gate.On(I::StepEnds), A::None);
}

TEST(EventGate, APromptHoldsTheNewTrackUntilItIsAnswered) {
  struct Case { bool outerHolds; A atInnerEnd; A atOuterEnd; };
  const Case cases[] = {
      {false, A::Show, A::None},  // a prompt inside a box's wait: shown as the prompt ends
      {true, A::Held, A::Show},   // inside another prompt: shown only as the last one ends
  };
  for (const Case& c : cases) {
    EventGate gate = GateIn(S::Busy);
    EXPECT_EQ(gate.AnswerBegins(c.outerHolds), A::None);
    EXPECT_EQ(gate.AnswerBegins(true), A::None);
    EXPECT_EQ(gate.On(I::TrackEvent), A::Refresh);
    EXPECT_EQ(gate.On(I::TrackShown), A::Held);
    EXPECT_EQ(gate.AnswerEnds(), c.atInnerEnd) << c.outerHolds;
    EXPECT_EQ(gate.AnswerEnds(), c.atOuterEnd) << c.outerHolds;
    EXPECT_EQ(gate.AnswerEnds(), A::None);  // unpaired
    EXPECT_EQ(gate.State(), S::Busy);
  }
}

}  // namespace
}  // namespace plk
