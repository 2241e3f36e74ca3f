#pragma once
// What PlektraPrefs holds from start to exit: the record and the table every page edits, the
// agent window found at start, and each page's binding to the sheet.
#include <windows.h>

#include <memory>
#include <vector>

#include "common/HotkeyTable.h"
#include "common/RefusedHotkeys.h"
#include "common/Settings.h"
#include "prefs/HotkeyCaptureState.h"

namespace plk {

struct PrefsState;

// One page's part in the sheet: its procedures and whether its controls are being filled by
// the page itself (changes made then do not mark the sheet changed).
struct PageProcedures {
  const wchar_t* title;      // shown on the tab
  int templateId;
  const wchar_t* helpTopic;  // inside plektra.chm, e.g. L"display.htm>main"
  void (*open)(HWND page, PrefsState& state);
  void (*command)(HWND page, PrefsState& state, int id, int code);
  void (*leave)(HWND page, PrefsState& state);  // bring number boxes into range; may be null
  void (*apply)(HWND page, PrefsState& state);  // copy the controls into the record
  // The page's controls as they stand into a copy of the record, brought into range but not
  // written back: what the display's picture shows before any Apply. Null on pages that edit
  // nothing the display shows.
  void (*read)(HWND page, Settings& settings) = nullptr;
};

struct PageBinding {
  const PageProcedures* procedures = nullptr;
  PrefsState* state = nullptr;
  bool filling = false;
  HWND window = nullptr;  // once the page has been made
};

// The hotkeys page's memory of a capture not yet written into the table.
struct HotkeysPageState {
  bool pending = false;
  int pendingPosition = -1;
  std::vector<RefusedHotkey> refused;  // what the agent could not register at its last pass
};

struct PrefsState {
  HINSTANCE instance = nullptr;
  Settings settings{};
  std::unique_ptr<HotkeyTable> hotkeys;  // from after the single-instance check to the sheet's end
  HWND agent = nullptr;                  // found at start; may be none
  HotkeysPageState hotkeysPage;
  PageBinding pages[6];
};

}  // namespace plk
