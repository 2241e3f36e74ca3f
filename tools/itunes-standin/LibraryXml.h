#pragma once
// Reads a library fixture file:
//   <library seed="7" source="none">
//     <track Name=".." Artist=".." Album=".." Composer=".." Grouping=".." Comment=".." Rating="60"
//            TrackNumber="1" TrackCount="9" Duration="200" BitRate="256" Genre=".." Year="2004"
//            PlayedCount="3" Kind="1" KindAsString="MPEG audio file" Location="C:\..\a.mp3"
//            AlbumArtist=".." failing="Composer BitRate">
//       <artwork Format="2" failing="SaveArtworkToFile"/>
//     </track>
//     <playlist Name="Party Shuffle" tracks="3 1 2" Shuffle="1" SongRepeat="2"/>
//     <player state="playing|paused|stopped" playlist="Party Shuffle" track="1" position="0"
//             volume="50" mute="0"/>
//   </library>
// A text attribute left out is a null text; tracks are numbered from 1 in document order.
#include <string>

#include "tools/itunes-standin/Library.h"

namespace standin {

// Fills `out` and returns true, or leaves it alone and returns false with a reason in `error`.
bool ParseLibraryXml(const std::string& utf8Text, Library& out, std::string& error);
bool LoadLibraryFile(const std::wstring& path, Library& out, std::string& error);

}  // namespace standin
