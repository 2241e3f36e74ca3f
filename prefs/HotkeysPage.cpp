// "Hotkeys": the 34 commands with their bindings, the capture box for the selected one's binding,
// "Defaults", a note beside the box when the combination is already taken, and "Take over
// Windows shortcuts".
#include <windows.h>

#include "common/CommandTable.h"
#include "common/RefusedHotkeys.h"
#include "prefs/HotkeyCapture.h"
#include "prefs/HotkeyConflicts.h"
#include "prefs/PageControls.h"
#include "prefs/Pages.h"
#include "prefs/SettingsPage.h"
#include "prefs/res/Resource.h"

namespace plk {

namespace {

HWND CaptureBox(HWND page) { return GetDlgItem(page, IDC_CAPTURE); }

int SelectedPosition(HWND page) {
  const LRESULT selected = SendDlgItemMessageW(page, IDC_COMMANDS, LB_GETCURSEL, 0, 0);
  return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

HotkeyBinding CommittedCapture(HWND page) {
  return UnpackBinding(static_cast<uint16_t>(SendMessageW(CaptureBox(page), WM_CAPTURE_COMMITTED, 0, 0)));
}

HotkeyBinding* BindingAtPosition(PrefsState& state, int position) {
  const CommandInfo* command = CommandAtListPosition(position);
  return command ? &(*state.hotkeys)[command->slot] : nullptr;
}

// Writes a capture made for the command it belongs to into the table.
void CommitPending(HWND page, PrefsState& state) {
  HotkeysPageState& pageState = state.hotkeysPage;
  if (!pageState.pending) return;
  if (HotkeyBinding* binding = BindingAtPosition(state, pageState.pendingPosition)) *binding = CommittedCapture(page);
  pageState.pending = false;
}

bool TakeOver(HWND page) { return IsChecked(page, IDC_TAKEOVER); }

void ShowConflict(HWND page, PrefsState& state) {
  const HotkeyConflict conflict =
      FindHotkeyConflict(*state.hotkeys, CommittedCapture(page), SelectedPosition(page), state.hotkeysPage.refused);
  WriteTextBox(page, IDC_CONFLICT, HotkeyConflictText(conflict, TakeOver(page)));
}

// The row of the command at `position` shows `binding`; the selection stays where it was.
void ShowRow(HWND page, PrefsState& state, int position, const HotkeyBinding& binding) {
  const CommandInfo* command = CommandAtListPosition(position);
  if (!command) return;
  const HWND list = GetDlgItem(page, IDC_COMMANDS);
  const std::wstring row = CommandListRow(command->id, binding, state.hotkeysPage.refused, TakeOver(page));
  const int selected = SelectedPosition(page);
  // The page's own controls: their answers (indexes) fail only without memory, where the page shows less.
  SendMessageW(list, LB_DELETESTRING, position, 0);
  SendMessageW(list, LB_INSERTSTRING, position, reinterpret_cast<LPARAM>(row.c_str()));
  if (selected >= 0) SendMessageW(list, LB_SETCURSEL, selected, 0);
}

void ShowAllRows(HWND page, PrefsState& state) {
  const HWND list = GetDlgItem(page, IDC_COMMANDS);
  // The page's own controls: their answers (indexes) fail only without memory, where the page shows less.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (int position = 0; position < kCommandCount; ++position)
    ShowRow(page, state, position, *BindingAtPosition(state, position));
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void Open(HWND page, PrefsState& state) {
  MakeHotkeyCapture(CaptureBox(page));
  state.hotkeysPage.refused = ReadRefusedHotkeys(RefusedHotkeysPath());
  WriteTextBox(page, IDC_CAPTURE, L"None");
  SetChecked(page, IDC_TAKEOVER, state.settings.TakeOverShortcuts);
  const HWND list = GetDlgItem(page, IDC_COMMANDS);
  // The bindings start a little past the longest command name.
  const int bindingColumn = 78;
  // The page's own controls: their answers (indexes) fail only without memory, where the page shows less.
  SendMessageW(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&bindingColumn));
  for (int position = 0; position < kCommandCount; ++position)
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
  ShowAllRows(page, state);
}

void SelectionMoved(HWND page, PrefsState& state) {
  CommitPending(page, state);
  if (const HotkeyBinding* binding = BindingAtPosition(state, SelectedPosition(page)))
    SendMessageW(CaptureBox(page), WM_CAPTURE_SHOW, PackBinding(*binding), 0);  // the box answers nothing
  ShowConflict(page, state);
}

void CaptureChanged(HWND page, PrefsState& state) {
  HotkeysPageState& pageState = state.hotkeysPage;
  pageState.pending = true;
  pageState.pendingPosition = SelectedPosition(page);
  // Apply becomes available once the capture differs from what the table holds.
  if (const HotkeyBinding* binding = BindingAtPosition(state, pageState.pendingPosition)) {
    const HotkeyBinding captured = CommittedCapture(page);
    if (PackBinding(*binding) != PackBinding(captured)) MarkChanged(page);
    ShowRow(page, state, pageState.pendingPosition, captured);
  }
  ShowConflict(page, state);
}

void AskForDefaults(HWND page, PrefsState& state) {
  if (MessageBoxW(page, L"Are you sure you wish to reset all key bindings to their default values?",
                  L"Reset Key Bindings", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
    return;
  const HWND list = GetDlgItem(page, IDC_COMMANDS);
  // The page's own controls: their answers (indexes) fail only without memory, where the page shows less.
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  // The box's own EN_CHANGE leaves a pending capture with no command: a capture typed before
  // is dropped.
  WriteTextBox(page, IDC_CAPTURE, L"None");
  SetDefaultHotkeys(*state.hotkeys);
  WriteTextBox(page, IDC_CONFLICT, L"");
  ShowAllRows(page, state);
  MarkChanged(page);
}

void Command(HWND page, PrefsState& state, int id, int code) {
  if (id == IDC_COMMANDS && code == LBN_SELCHANGE) {
    SelectionMoved(page, state);
  } else if (id == IDC_CAPTURE && code == EN_CHANGE) {
    CaptureChanged(page, state);
  } else if (id == IDC_DEFAULTS && code == BN_CLICKED) {
    AskForDefaults(page, state);
  } else if (id == IDC_TAKEOVER && code == BN_CLICKED) {
    // The rows and the note tell what the agent will do with the setting as it now stands.
    const int pending = state.hotkeysPage.pending ? state.hotkeysPage.pendingPosition : -1;
    ShowAllRows(page, state);
    if (pending >= 0) ShowRow(page, state, pending, CommittedCapture(page));
    ShowConflict(page, state);
    MarkChanged(page);
  }
}

// A capture typed for the selected command counts even when the selection has not moved on.
void Apply(HWND page, PrefsState& state) {
  CommitPending(page, state);
  state.settings.TakeOverShortcuts = TakeOver(page);
}

}  // namespace

const PageProcedures kHotkeysPage = {L"Hotkeys", IDD_HOTKEYS, L"hotkeys.htm>main", Open, Command, nullptr, Apply};

}  // namespace plk
