#pragma once
// The reload of config.xml a little later: 500 ms after the settings tool's last save, or again
// while another program holds the file.
#include <windows.h>

namespace plk {

// The main window's timer of a reload.
constexpr UINT_PTR IDT_RELOAD = 1423;

// Reads config.xml again (the reload) a little later, by IDT_RELOAD on `mainWindow`.
void RetryReloadLater(HWND mainWindow);

}  // namespace plk
