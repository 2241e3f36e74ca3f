/*
 * Supplies a complete built-in library as XML text in the format that ParseLibraryXml reads, so it
 * goes through the same checks as a library file. The load command uses it when no path is given.
 * Tracks come first, then playlists that refer to them by position, then the state the player
 * starts in. The seed is fixed in the text, so each load starts from the same data.
 */
#include "tools/itunes-standin/DemoLibrary.h"

namespace standin {

// Returns a pointer to a string literal, which lasts as long as the program and must not be freed
// or changed. Playlist entries are the 1-based positions of the track elements: the leading 11 in
// Party Shuffle is "Saltwater Radio", which the parser stores as index 10. Adding, removing or
// moving a track therefore shifts the numbers after it, and the playlists must be adjusted to
// match. An entry below 1 or above the track count of 20 makes the whole parse fail.
const char* DemoLibraryXml() {
  // The raw literal ends only at its XML delimiter, so quotes and line breaks need no escaping,
  // but ampersands must still be written as XML entities. The XML declaration has to follow the
  // opening parenthesis directly, with nothing before it. Some gaps matter: an empty Grouping
  // becomes an empty text, while the missing Composer of the "Field Notes" tracks becomes an
  // absent one. "Afterhours" has two artworks and "Neon Rain" none. The starting playlist
  // "Library" has no element because the parser builds it.
  return R"XML(<?xml version="1.0" encoding="utf-8"?>
<library seed="3">
  <track Name="Harbour Lights" Artist="Marta Vell" Album="Glass Harbour" Composer="M. Vell" Grouping="" Comment="*dreamy *night" Rating="80" TrackNumber="1" TrackCount="4" Duration="214" BitRate="256"><artwork Format="1"/></track>
  <track Name="Tidewater" Artist="Marta Vell" Album="Glass Harbour" Composer="M. Vell" Grouping="" Comment="*dreamy" Rating="60" TrackNumber="2" TrackCount="4" Duration="187" BitRate="256"><artwork Format="1"/></track>
  <track Name="Paper Boats" Artist="Marta Vell" Album="Glass Harbour" Composer="M. Vell, J. Aro" Grouping="" Comment="" Rating="100" TrackNumber="3" TrackCount="4" Duration="243" BitRate="256"><artwork Format="1"/></track>
  <track Name="Last Ferry Home" Artist="Marta Vell" Album="Glass Harbour" Composer="M. Vell" Grouping="" Comment="*night *slow" Rating="70" TrackNumber="4" TrackCount="4" Duration="301" BitRate="256"><artwork Format="1"/></track>
  <track Name="Lantern" Artist="Marta Vell" Album="Night Ferries" Composer="M. Vell" Grouping="live" Comment="recorded live *live" Rating="40" TrackNumber="1" TrackCount="3" Duration="198" BitRate="192"><artwork Format="2"/></track>
  <track Name="Undertow" Artist="Marta Vell" Album="Night Ferries" Composer="M. Vell" Grouping="live" Comment="*live" Rating="50" TrackNumber="2" TrackCount="3" Duration="226" BitRate="192"><artwork Format="2"/></track>
  <track Name="Morning Crossing" Artist="Marta Vell" Album="Night Ferries" Composer="M. Vell" Grouping="live" Comment="" Rating="0" TrackNumber="3" TrackCount="3" Duration="265" BitRate="192"><artwork Format="2"/></track>
  <track Name="Copper Skies" Artist="The Lantern Choir" Album="Copper Skies" Composer="T. Ward" Grouping="" Comment="*choir *summer" Rating="90" TrackNumber="1" TrackCount="3" Duration="232" BitRate="320"><artwork Format="3"/></track>
  <track Name="Weathervane" Artist="The Lantern Choir" Album="Copper Skies" Composer="T. Ward" Grouping="" Comment="*choir" Rating="60" TrackNumber="2" TrackCount="3" Duration="204" BitRate="320"><artwork Format="3"/></track>
  <track Name="Harvest Song" Artist="The Lantern Choir" Album="Copper Skies" Composer="T. Ward, L. Moss" Grouping="" Comment="" Rating="30" TrackNumber="3" TrackCount="3" Duration="276" BitRate="320"><artwork Format="3"/></track>
  <track Name="Saltwater Radio" Artist="Osei &amp; The Tides" Album="Saltwater Radio" Composer="K. Osei" Grouping="" Comment="*party *summer" Rating="100" TrackNumber="1" TrackCount="3" Duration="189" BitRate="256"><artwork Format="1"/></track>
  <track Name="Coastline Drive" Artist="Osei &amp; The Tides" Album="Saltwater Radio" Composer="K. Osei" Grouping="" Comment="*party" Rating="80" TrackNumber="2" TrackCount="3" Duration="211" BitRate="256"><artwork Format="1"/></track>
  <track Name="Static Love" Artist="Osei &amp; The Tides" Album="Saltwater Radio" Composer="K. Osei" Grouping="" Comment="*party *dance" Rating="70" TrackNumber="3" TrackCount="3" Duration="195" BitRate="256"><artwork Format="1"/></track>
  <track Name="Low Sun" Artist="Osei &amp; The Tides" Album="Low Sun" Composer="K. Osei" Grouping="" Comment="*slow" Rating="60" TrackNumber="1" TrackCount="2" Duration="248" BitRate="256"><artwork Format="2"/></track>
  <track Name="Long Shadows" Artist="Osei &amp; The Tides" Album="Low Sun" Composer="K. Osei" Grouping="" Comment="" Rating="20" TrackNumber="2" TrackCount="2" Duration="259" BitRate="256"><artwork Format="2"/></track>
  <track Name="Field Notes I" Artist="Ivo Rask" Album="Field Notes" Grouping="instrumental" Comment="*ambient *focus" Rating="50" TrackNumber="1" TrackCount="3" Duration="312" BitRate="160"><artwork Format="0"/></track>
  <track Name="Field Notes II" Artist="Ivo Rask" Album="Field Notes" Grouping="instrumental" Comment="*ambient" Rating="40" TrackNumber="2" TrackCount="3" Duration="287" BitRate="160"><artwork Format="0"/></track>
  <track Name="Field Notes III" Artist="Ivo Rask" Album="Field Notes" Grouping="instrumental" Comment="*ambient *focus" Rating="10" TrackNumber="3" TrackCount="3" Duration="334" BitRate="160"><artwork Format="0"/></track>
  <track Name="Afterhours" Artist="Nadia Quell" Album="Afterhours" Composer="N. Quell" Grouping="" Comment="*night *dance" Rating="90" TrackNumber="1" TrackCount="2" Duration="222" BitRate="256"><artwork Format="3"/><artwork Format="2"/></track>
  <track Name="Neon Rain" Artist="Nadia Quell" Album="Afterhours" Composer="N. Quell" Grouping="" Comment="*night" Rating="0" TrackNumber="2" TrackCount="2" Duration="238" BitRate="256"/>
  <playlist Name="Party Shuffle" tracks="11 19 3 12 8 13 1 20 6 14"/>
  <playlist Name="Quiet Evenings" tracks="16 4 10 17 7 15 18"/>
  <player state="stopped" playlist="Library" track="1" volume="60"/>
</library>
)XML";
}

}  // namespace standin
