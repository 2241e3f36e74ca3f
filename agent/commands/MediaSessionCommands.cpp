#include "agent/commands/MediaSessionCommands.h"

#include <string>

#include "agent/commands/Commands.h"
#include "agent/commands/SeekText.h"
#include "agent/commands/VolumeBar.h"
#include "agent/media/MediaSessionSource.h"
#include "agent/media/MediaSessionView.h"
#include "agent/player/CITunesCOM.h"
#include "common/CommandTable.h"
#include "common/DiagnosticsLog.h"
#include "common/FixedText.h"
#include "common/PlayerChoice.h"

namespace plk {

namespace {

constexpr int32_t kSeekSeconds = 5;  // as iTunes' fast forward and rewind

std::wstring NotAvailable(const std::wstring& app) { return L"Not available in " + app; }

// The text of one outcome; `done` says what a command that was carried out shows.
template <class Done>
SessionRequest Ask(SessionAction action, int32_t amount, Done done) {
  SessionRequest request;
  request.action = action;
  request.amount = amount;
  request.describe = [done](const SessionOutcome& outcome) -> std::wstring {
    const std::wstring app = AppDisplayName(outcome.after.appId);
    switch (outcome.result) {
      case SessionOutcome::Result::Done:
        return done(outcome);
      case SessionOutcome::Result::Refused:
        return NotAvailable(app);
      case SessionOutcome::Result::NotResponding:
        return app + L" Not Responding";
      case SessionOutcome::Result::NoSession:
        break;
    }
    return L"No Player Found";
  };
  return request;
}

SessionRequest RequestFor(CommandId id, const Settings& settings) {
  switch (id) {
    case CommandId::PlayPause:
      // A start of playback shows the track (the session's playback event); a pause says so.
      return Ask(SessionAction::TogglePlayPause, 0, [](const SessionOutcome& o) {
        return o.after.playing ? std::wstring() : AppDisplayName(o.after.appId) + L" State:\nPaused";
      });
    case CommandId::NextTrack:
      return Ask(SessionAction::Next, 0, [](const SessionOutcome&) { return std::wstring(); });
    case CommandId::PreviousTrack:
      return Ask(SessionAction::Previous, 0, [](const SessionOutcome&) { return std::wstring(); });
    case CommandId::FastForward:
    case CommandId::Rewind: {
      const bool forward = id == CommandId::FastForward;
      return Ask(SessionAction::SeekBy, forward ? kSeekSeconds : -kSeekSeconds, [forward](const SessionOutcome& o) {
        std::optional<int32_t> length;
        if (o.after.lengthSeconds > 0) length = o.after.lengthSeconds;
        return SeekText(forward, o.after.positionSeconds, length);
      });
    }
    case CommandId::ToggleShuffle:
      return Ask(SessionAction::ToggleShuffle, 0, [](const SessionOutcome& o) {
        return std::wstring(o.after.shuffle.value_or(false) ? L"Shuffle:\nOn" : L"Shuffle:\nOff");
      });
    case CommandId::RepeatMode:
      return Ask(SessionAction::NextRepeatMode, 0, [](const SessionOutcome& o) {
        const int32_t mode = o.after.repeat.value_or(0);
        return std::wstring(mode == 1   ? L"Repeat Mode:\nRepeat One"
                            : mode == 2 ? L"Repeat Mode:\nRepeat All"
                                        : L"Repeat Mode:\nRepeat Off");
      });
    case CommandId::VolumeUp:
    case CommandId::VolumeDown: {
      const int32_t step = id == CommandId::VolumeUp ? settings.VolumeChangeInt : -settings.VolumeChangeInt;
      return Ask(SessionAction::VolumeBy, step, [](const SessionOutcome& o) { return VolumeText(o.volumePercent); });
    }
    default:  // VolumeMute
      return Ask(SessionAction::ToggleMute, 0, [](const SessionOutcome& o) {
        return AppDisplayName(o.after.appId) + (o.muted ? L" Mute On" : L" Mute Off");
      });
  }
}

}  // namespace

bool MediaSessionActive(const CommandContext& context) {
  return context.media && context.media->Active(context.attached);
}

bool RunWithMediaSession(CommandContext& context, CommandId id) {
  if (!MediaSessionActive(context)) return false;
  MediaSessionView& media = *context.media;
  const WithSession with = CommandWithId(id).withSession;
  if (with == WithSession::Agent) return false;
  const std::wstring app = media.AppName();
  LogEvent(LogLevel::Info, "command", "command-via-media-session", FormatText(L"%hs: with the media session of %ls", CommandWithId(id).configKey, app.c_str()));
  if (with == WithSession::Unavailable) {
    media.ShowText(NotAvailable(app));
    return true;
  }
  switch (id) {
    case CommandId::ShowCurrent:
      media.ShowTrack();
      return true;
    case CommandId::CopySongInfo: {
      std::wstring text = FieldString(context.settings->CSIFormat);
      media.ExpandTemplate(text);
      CopyTextToClipboard(context.mainWindow, text);
      return true;
    }
    default:
      if (!media.Request(RequestFor(id, *context.settings))) media.ShowText(L"No Player Found");
      return true;
  }
}

}  // namespace plk
