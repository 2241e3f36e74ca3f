#pragma once
// The identities of iTunes' automation server that the agent relies on. Every member is reached
// late-bound through IDispatch by name, so nothing of iTunes' vtables is declared here: the
// application interface is a dual interface, which is all we need to know about it.
#include <oaidl.h>

namespace plk {

// The coclass iTunesApp.
constexpr CLSID kCLSID_iTunesApp = {
    0xDC0C2640, 0x1415, 0x4644, {0x87, 0x5C, 0x6F, 0x4D, 0x76, 0x98, 0x39, 0xBA}};

// The DISPIDs of iTunes' events; the agent acts on three of them.
enum ITunesEventId : DISPID {
  kOnDatabaseChangedEvent = 1,
  kOnPlayerPlayEvent = 2,
  kOnPlayerStopEvent = 3,
  kOnPlayerPlayingTrackChangedEvent = 4,
  kOnUserInterfaceEnabledEvent = 5,
  kOnCOMCallsDisabledEvent = 6,
  kOnCOMCallsEnabledEvent = 7,
  kOnQuittingEvent = 8,
  kOnAboutToPromptUserToQuitEvent = 9,
  kOnSoundVolumeChangedEvent = 10,
};

// Artwork formats as iTunes reports them.
enum ITunesArtworkFormat : long { kArtworkUnknown = 0, kArtworkJPEG = 1, kArtworkPNG = 2, kArtworkBMP = 3 };

// Player states as iTunes reports them.
constexpr long kPlayerPlaying = 1;

}  // namespace plk

// The application interface (dual, so an IDispatch).
struct IiTunes : public IDispatch {};
__CRT_UUID_DECL(IiTunes, 0x9DD6680B, 0x3EDC, 0x40DB, 0xA7, 0x71, 0xE6, 0xFE, 0x48, 0x32, 0xE3, 0x4A)

// The event dispinterface that a sink implements.
struct _IiTunesEvents : public IDispatch {};
__CRT_UUID_DECL(_IiTunesEvents, 0x5846EB78, 0x317E, 0x4B6F, 0xB0, 0xC3, 0x11, 0xEE, 0x8C, 0x8F, 0xEE, 0xF2)
