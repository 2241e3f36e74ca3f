#include "agent/media/SessionCommandTable.h"

namespace plk {

namespace {

struct Row {
  CommandId id;
  WithSession with;
};

using W = WithSession;
constexpr Row kRows[kCommandCount] = {
    {CommandId::PlayPause, W::Session},      {CommandId::PreviousTrack, W::Session},
    {CommandId::NextTrack, W::Session},      {CommandId::ShowCurrent, W::Session},
    {CommandId::Quit, W::Agent},             {CommandId::NextArtist, W::Unavailable},
    {CommandId::PrevArtist, W::Unavailable}, {CommandId::NextAlbum, W::Unavailable},
    {CommandId::PrevAlbum, W::Unavailable},  {CommandId::VolumeUp, W::Session},
    {CommandId::VolumeDown, W::Session},     {CommandId::VolumeMute, W::Session},
    {CommandId::ToggleShuffle, W::Session},  {CommandId::RateZero, W::Unavailable},
    {CommandId::RateOne, W::Unavailable},    {CommandId::RateTwo, W::Unavailable},
    {CommandId::RateThree, W::Unavailable},  {CommandId::RateFour, W::Unavailable},
    {CommandId::RateFive, W::Unavailable},   {CommandId::ShowRate, W::Unavailable},
    {CommandId::RepeatMode, W::Session},     {CommandId::FastForward, W::Session},
    {CommandId::Rewind, W::Session},         {CommandId::ShowHide, W::Unavailable},
    {CommandId::ClearSearch, W::Unavailable}, {CommandId::ShowSettings, W::Agent},
    {CommandId::SleepTimer, W::Agent},       {CommandId::SetRating, W::Unavailable},
    {CommandId::RatingInc, W::Unavailable},  {CommandId::RatingDec, W::Unavailable},
    {CommandId::UpdateIPod, W::Unavailable}, {CommandId::CopySongInfo, W::Session},
    {CommandId::Tag, W::Unavailable},        {CommandId::QuickPlaylist, W::Unavailable},
};

constexpr bool InIdOrder() {
  for (int i = 0; i < kCommandCount; ++i)
    if (static_cast<int>(kRows[i].id) != i) return false;
  return true;
}
static_assert(InIdOrder(), "row i must be the command whose CommandId is i");

}  // namespace

WithSession WithSessionOf(CommandId id) {
  const int i = static_cast<int>(id);
  return i >= 0 && i < kCommandCount ? kRows[i].with : WithSession::Unavailable;
}

}  // namespace plk
