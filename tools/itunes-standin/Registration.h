#pragma once
// /regserver and /unregserver: the iTunesApp class as a local server under HKLM, the type library,
// and the App Paths entry naming this exe, by which programs start the player.
namespace standin {

bool RegisterServer();
bool UnregisterServer();

}  // namespace standin
