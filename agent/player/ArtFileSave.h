#pragma once
// Has iTunes write a cover into the art file, which is created (empty) first. A packaged (Store)
// iTunes writes a file it creates under the user's AppData folders — the temp folder is
// AppData\Local\Temp — into its package's private copy, where the agent would never find it, but
// a file that exists already it writes in place.
#include <string>

#include "agent/player/ITunesArtwork.h"

namespace plk {

// True when iTunes saved the picture at path. A file that could not be created first is logged
// and the save is still asked for; the empty file is removed again when the save fails.
bool SaveArtworkIntoNewFile(const ITunesArtwork& artwork, const std::wstring& path);

}  // namespace plk
