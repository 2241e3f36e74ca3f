// The playback commands: transport, seeking, volume, mute, shuffle, repeat, the current track,
// the iPod, quitting and the settings tool. Each does nothing while the bridge is not connected
// to iTunes (but Quit and ShowSettings), and a failing call ends it without a word.
#include <optional>

#include "agent/commands/Commands.h"
#include "agent/commands/SeekText.h"
#include "agent/commands/SaturatingAdd.h"
#include "agent/commands/VolumeBar.h"
#include "agent/player/CITunesCOM.h"

namespace plk {

namespace {

constexpr int32_t kPlaying = 1;
constexpr int32_t kSeekSeconds = 5;

const ITunesApp* Player(CommandContext& context) {
  return context.bridge->Attached() ? &context.bridge->ITunes() : nullptr;
}

void Show(CommandContext& context, const wchar_t* text) { context.bridge->ShowOnOsd(text, false); }

bool Seek(CommandContext& context, int32_t seconds) {
  const ITunesApp* iTunes = Player(context);
  if (!iTunes) return false;
  // Not clamped: iTunes keeps the position within the track itself.
  const std::optional<int32_t> position = iTunes->PlayerPosition();
  if (!position) return true;
  const int32_t asked = SaturatingAdd(*position, seconds);
  iTunes->SetPlayerPosition(asked);
  // The display shows where iTunes now is, which at either end of the track is not where we asked.
  const int32_t now = iTunes->PlayerPosition().value_or(asked);
  std::optional<int32_t> length;
  if (const ITunesTrack track = iTunes->CurrentTrack()) length = track.Duration();
  Show(context, SeekText(seconds > 0, now, length).c_str());
  return true;
}

bool ChangeVolume(CommandContext& context, int64_t step) {
  const ITunesApp* iTunes = Player(context);
  if (!iTunes) return false;
  const std::optional<bool> muted = iTunes->Mute();
  if (muted && *muted) iTunes->SetMute(false);
  const int32_t volume = SaturatingAdd(iTunes->SoundVolume().value_or(0), step);
  // Not clamped either: iTunes keeps the volume within 0 to 100, the bar shows what was asked.
  iTunes->SetSoundVolume(volume);
  Show(context, VolumeText(volume).c_str());
  return true;
}

}  // namespace

bool PlayPauseCommand(CommandContext& context) {
  const ITunesApp* iTunes = Player(context);
  if (!iTunes) return false;
  iTunes->PlayPause();
  // A start of playback is shown by iTunes' own play event.
  const std::optional<int32_t> state = iTunes->PlayerState();
  if (state && *state != kPlaying) Show(context, L"iTunes State:\nPaused");
  return true;
}

bool PreviousTrackCommand(CommandContext& context) {
  const ITunesApp* iTunes = Player(context);
  return iTunes && iTunes->PreviousTrack();
}

bool NextTrackCommand(CommandContext& context) {
  const ITunesApp* iTunes = Player(context);
  return iTunes && iTunes->NextTrack();
}

bool FastForwardCommand(CommandContext& context) { return Seek(context, kSeekSeconds); }
bool RewindCommand(CommandContext& context) { return Seek(context, -kSeekSeconds); }

bool VolumeUpCommand(CommandContext& context) { return ChangeVolume(context, context.settings->VolumeChangeInt); }
bool VolumeDownCommand(CommandContext& context) { return ChangeVolume(context, -int64_t{context.settings->VolumeChangeInt}); }

bool VolumeMuteCommand(CommandContext& context) {
  const ITunesApp* iTunes = Player(context);
  if (!iTunes) return false;
  const std::optional<bool> muted = iTunes->Mute();
  if (!muted) return false;
  // The text goes up before iTunes changes, so the user sees it at once.
  Show(context, *muted ? L"iTunes Mute Off" : L"iTunes Mute On");
  iTunes->SetMute(!*muted);
  return true;
}

bool ToggleShuffleCommand(CommandContext& context) {
  const ITunesApp* iTunes = Player(context);
  if (!iTunes) return false;
  const ITunesPlaylist playlist = iTunes->CurrentPlaylist();
  if (!playlist) return false;
  const std::optional<bool> shuffle = playlist.Shuffle();
  if (!shuffle) return false;
  playlist.SetShuffle(!*shuffle);
  Show(context, *shuffle ? L"Shuffle:\nOff" : L"Shuffle:\nOn");
  return true;
}

bool RepeatModeCommand(CommandContext& context) {
  struct Step {
    int32_t written;
    const wchar_t* text;
  };
  // Indexed by the mode read: off, one, all.
  static const Step kCycle[] = {
      {1, L"Repeat Mode:\nRepeat One"},
      {2, L"Repeat Mode:\nRepeat All"},
      {0, L"Repeat Mode:\nRepeat Off"},
  };
  const ITunesApp* iTunes = Player(context);
  if (!iTunes) return false;
  const ITunesPlaylist playlist = iTunes->CurrentPlaylist();
  if (!playlist) return false;
  const std::optional<int32_t> mode = playlist.SongRepeat();
  if (!mode || *mode < 0 || *mode > 2) return false;
  const Step& next = kCycle[*mode];
  playlist.SetSongRepeat(next.written);
  Show(context, next.text);
  return true;
}

bool ShowCurrentCommand(CommandContext& context) {
  if (!context.bridge->IsConnected()) return false;
  context.bridge->ShowTrackInfo();
  return true;
}

bool UpdateIPodCommand(CommandContext& context) {
  const ITunesApp* iTunes = Player(context);
  return iTunes && iTunes->UpdateIPod();
}

bool QuitCommand(CommandContext& context) {
  if (context.requestExit) context.requestExit();
  return true;
}

bool ShowSettingsCommand(CommandContext& context) {
  if (context.startSettingsTool) context.startSettingsTool();
  return true;
}

}  // namespace plk
