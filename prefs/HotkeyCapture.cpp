#include "prefs/HotkeyCapture.h"

#include <commctrl.h>

#include "prefs/HotkeyCaptureState.h"
#include "common/win/PostOrLog.h"

namespace plk {

namespace {

constexpr UINT_PTR kSubclassId = 1;
// Tab, Enter and the arrows reach the box instead of moving the focus.
constexpr LRESULT kDialogCode = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;

void Apply(HWND box, const CaptureReaction& reaction) {
  if (reaction.setText) SetWindowTextW(box, reaction.text.c_str());  // the box's own text: fails only without memory
  if (reaction.notify)
    PostOrLog(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), EN_CHANGE), reinterpret_cast<LPARAM>(box), "prefs",
              "capture-change-not-posted");
}

int32_t Key(WPARAM wParam) { return static_cast<int32_t>(wParam & 0xFF); }

LRESULT CALLBACK CaptureProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* state = reinterpret_cast<HotkeyCaptureState*>(data);
  switch (message) {
    case WM_KEYDOWN:
      Apply(box, state->KeyDown(Key(wParam)));
      return 0;
    case WM_SYSKEYDOWN:
      Apply(box, state->SysKeyDown(Key(wParam)));
      return 0;
    case WM_KEYUP:
      Apply(box, state->KeyUp(Key(wParam)));
      return 0;
    case WM_SYSKEYUP:
      Apply(box, state->SysKeyUp(Key(wParam)));
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      return 0;
    // Only key presses set the box: no edit menu, and no text pasted, cut or undone into it.
    case WM_CONTEXTMENU:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
      return 0;
    case WM_GETDLGCODE:
      return kDialogCode;
    case WM_CAPTURE_SHOW:
      Apply(box, state->Show(static_cast<uint16_t>(wParam & 0xFFFF)));
      return 0;
    case WM_CAPTURE_COMMITTED:
      return state->Committed();
    case WM_NCDESTROY:
      RemoveWindowSubclass(box, CaptureProc, kSubclassId);  // the window is going: nothing to report
      delete state;
      break;
    default:
      break;
  }
  return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

bool MakeHotkeyCapture(HWND edit) {
  auto* state = new HotkeyCaptureState();
  if (SetWindowSubclass(edit, CaptureProc, kSubclassId, reinterpret_cast<DWORD_PTR>(state))) return true;
  delete state;
  return false;
}

}  // namespace plk
