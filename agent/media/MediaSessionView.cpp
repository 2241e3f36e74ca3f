#include "agent/media/MediaSessionView.h"

#include "common/FixedText.h"
#include "render/ExpandTemplate.h"

namespace plk {

void MediaSessionView::UseSettings(const Settings& settings) {
  settings_ = settings;
  if (Choice() == PlayerChoice::ITunes) source_.Follow(false);
  if (!source_.Following()) shown_ = MediaSessionSource::Published();
  snapshot_ = SnapshotFromSession(shown_.track, settings_.OSDShowMissingTags);
}

void MediaSessionView::FollowFor(bool iTunesAttached) {
  const PlayerChoice choice = Choice();
  const bool on = choice == PlayerChoice::AnyPlayer || (choice == PlayerChoice::Automatic && !iTunesAttached);
  if (on == source_.Following()) return;
  source_.Follow(on);
  if (!on) {
    shown_ = MediaSessionSource::Published();
    snapshot_ = SnapshotFromSession(shown_.track, settings_.OSDShowMissingTags);
  }
}

std::wstring MediaSessionView::AppName() const { return AppDisplayName(shown_.track.appId); }

void MediaSessionView::ExpandTemplate(std::wstring& text) const { plk::ExpandTemplate(text, snapshot_); }

void MediaSessionView::ShowTrack() {
  if (!display_.show) return;
  if (!shown_.present) {
    ShowText(L"No Player Found");
    return;
  }
  std::wstring text = FieldString(settings_.OSDFormat);
  ExpandTemplate(text);
  display_.show(text, true, shown_.artPath);
}

void MediaSessionView::ShowText(const std::wstring& text) {
  if (display_.show) display_.show(text, false, std::wstring());
}

void MediaSessionView::OnNews(bool iTunesAttached) {
  const MediaSessionSource::Published latest = source_.Latest();
  const bool newTrack = latest.present && latest.trackSerial != shown_.trackSerial;
  const bool started = latest.present && latest.track.playing && !shown_.track.playing && !newTrack;
  const bool changed = latest.present != shown_.present || newTrack || latest.track.appId != shown_.track.appId;
  shown_ = latest;
  snapshot_ = SnapshotFromSession(shown_.track, settings_.OSDShowMissingTags);
  const bool active = Active(iTunesAttached);
  if (active && (newTrack || started)) ShowTrack();
  for (const std::wstring& text : source_.TakeNotices())
    if (active) ShowText(text);
  if (changed && trackChanged_) trackChanged_();
}

}  // namespace plk
