#pragma once
// The library the stand-in plays when no fixture is named: five artists, seven albums, twenty
// tracks, the playlists "Party Shuffle" and "Quiet Evenings", album art of every format, ratings
// and tags in the comments.
namespace standin {

const char* DemoLibraryXml();

}  // namespace standin
