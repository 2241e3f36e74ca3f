#include "agent/media/SessionCommandTable.h"

#include <gtest/gtest.h>

#include <set>

namespace plk {
namespace {

// What a user of another player gets, command by command: the transport, seeking, the display,
// the clipboard and the app's volume work; the agent's own commands run as always; what needs
// iTunes' library or window says it is not available.
TEST(SessionCommandTable, SaysForEveryCommandWhetherItWorksWithASession) {
  const std::set<CommandId> session = {
      CommandId::PlayPause,   CommandId::PreviousTrack, CommandId::NextTrack,     CommandId::ShowCurrent,
      CommandId::VolumeUp,    CommandId::VolumeDown,    CommandId::VolumeMute,    CommandId::ToggleShuffle,
      CommandId::RepeatMode,  CommandId::FastForward,   CommandId::Rewind,        CommandId::CopySongInfo};
  const std::set<CommandId> agent = {CommandId::Quit, CommandId::ShowSettings, CommandId::SleepTimer};
  for (int i = 0; i < kCommandCount; ++i) {
    const CommandId id = static_cast<CommandId>(i);
    const WithSession expected = session.count(id) ? WithSession::Session
                                 : agent.count(id) ? WithSession::Agent
                                                   : WithSession::Unavailable;
    EXPECT_EQ(expected, WithSessionOf(id)) << "command " << i;
  }
  EXPECT_EQ(WithSession::Unavailable, WithSessionOf(static_cast<CommandId>(kCommandCount)));
  EXPECT_EQ(WithSession::Unavailable, WithSessionOf(static_cast<CommandId>(-1)));
}

}  // namespace
}  // namespace plk
