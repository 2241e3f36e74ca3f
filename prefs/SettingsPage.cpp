#include "prefs/SettingsPage.h"

#include <commctrl.h>

#include <string>

#include "common/ConfigFile.h"
#include "common/DiagnosticsLog.h"
#include "common/win/HtmlHelpTopic.h"
#include "common/win/SystemError.h"
#include "prefs/AgentLink.h"
#include "prefs/DisplayPreview.h"
#include "prefs/RunKey.h"
#include "prefs/res/Resource.h"

namespace plk {

namespace {

// The record with every page's controls as they stand: what the display would look like after OK.
Settings PreviewSettings(const PrefsState& state) {
  Settings settings = state.settings;
  for (const PageBinding& page : state.pages)
    if (page.window && page.procedures && page.procedures->read) page.procedures->read(page.window, settings);
  return settings;
}

// Sent by the sheet to its shown page after a change of DPI.
constexpr UINT kWmRedrawPreview = WM_APP + 0x30;
constexpr UINT_PTR kSheetSubclassId = 1;

LRESULT CALLBACK SheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(sheet, SheetProc, kSheetSubclassId);  // the sheet is going
  const LRESULT result = DefSubclassProc(sheet, message, wParam, lParam);
  if (message == WM_DPICHANGED) {
    LogEvent(LogLevel::Info, "prefs", "dpi-changed", FormatText(L"DPI now %u", static_cast<unsigned>(HIWORD(wParam))));
    if (const HWND page = PropSheet_GetCurrentPageHwnd(sheet))
      SendMessageW(page, kWmRedrawPreview, 0, 0);  // the page answers nothing
  }
  return result;
}

// Draws the page's picture of the display again, if it has one.
void RefreshPreview(HWND page, const PageBinding& binding) {
  if (binding.filling) return;
  if (const HWND picture = GetDlgItem(page, IDC_DISPLAYPICTURE)) ShowDisplayPreview(picture, PreviewSettings(*binding.state));
}

}  // namespace

int CALLBACK SheetCallback(HWND sheet, UINT message, LPARAM) {
  if (message == PSCB_INITIALIZED && !SetWindowSubclass(sheet, SheetProc, kSheetSubclassId, 0))
    LogEvent(LogLevel::Warning, "prefs", "sheet-not-subclassed", L"the display's picture is not drawn again after a change of DPI");
  return 0;
}

PageBinding& BindingOfPage(HWND page) {
  return *reinterpret_cast<PageBinding*>(GetWindowLongPtrW(page, DWLP_USER));
}

void MarkChanged(HWND page) {
  if (!BindingOfPage(page).filling) PropSheet_Changed(GetParent(page), page);
}

bool SaveAndNotify(HWND page, PrefsState& state) {
  const SaveResult result = SaveConfig(*state.hotkeys, state.settings, [](bool start) { SyncRunKey(start); });
  if (!result.written) {
    SystemError::Code(result.writeError).Log(LogLevel::Error, "prefs", "config-not-saved", L"config.xml");
    std::wstring reason = SystemMessage(result.writeError);
    if (reason.empty()) reason = L"Error " + std::to_wstring(result.writeError) + L".";
    const std::wstring text = L"Your settings were not saved: config.xml could not be written.\n\n" + reason +
                              L"\n\nNothing you changed is lost. Close any program that may be using the file, or "
                              L"make room on the disk, and press Apply or OK again.";
    MessageBoxW(GetParent(page), text.c_str(), L"Settings Not Saved", MB_OK | MB_ICONERROR);
    LogEvent(LogLevel::Warning, "prefs", "settings-not-saved", L"not saved; the sheet stays open");
    return false;
  }
  LogEvent(LogLevel::Info, "prefs", "config-saved", L"config.xml saved");
  PostReloadToAgent();
  return true;
}

INT_PTR CALLBACK SettingsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* binding = reinterpret_cast<PageBinding*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
      // The dialog's own slots (here and the results below): nothing can refuse them.
      SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(binding));
      binding->window = page;
      binding->filling = true;
      binding->procedures->open(page, *binding->state);
      binding->filling = false;
      RefreshPreview(page, *binding);
      return TRUE;
    }
    case WM_COMMAND: {
      if (!GetWindowLongPtrW(page, DWLP_USER)) return FALSE;
      PageBinding& binding = BindingOfPage(page);
      binding.procedures->command(page, *binding.state, LOWORD(wParam), HIWORD(wParam));
      // Every value the page changes shows in its picture at once, before any Apply.
      RefreshPreview(page, binding);
      return TRUE;
    }
    case WM_DESTROY: {
      if (!GetWindowLongPtrW(page, DWLP_USER)) return FALSE;
      FreeDisplayPreview(GetDlgItem(page, IDC_DISPLAYPICTURE));
      BindingOfPage(page).window = nullptr;
      return FALSE;
    }
    case WM_NOTIFY: {
      if (!GetWindowLongPtrW(page, DWLP_USER)) return FALSE;
      PageBinding& binding = BindingOfPage(page);
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->code == PSN_SETACTIVE) {
        // Another page may have changed what the display looks like.
        RefreshPreview(page, binding);
        return FALSE;
      }
      if (header->code == PSN_KILLACTIVE) {
        if (binding.procedures->leave) {
          binding.filling = true;
          binding.procedures->leave(page, *binding.state);
          binding.filling = false;
        }
        SetWindowLongPtrW(page, DWLP_MSGRESULT, FALSE);  // a page never refuses to be left
        return TRUE;
      }
      if (header->code == PSN_APPLY) {
        binding.filling = true;
        binding.procedures->apply(page, *binding.state);
        binding.filling = false;
        const bool saved = SaveAndNotify(page, *binding.state);
        SetWindowLongPtrW(page, DWLP_MSGRESULT, saved ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
        return TRUE;
      }
      return FALSE;
    }
    case kWmRedrawPreview: {
      if (!GetWindowLongPtrW(page, DWLP_USER)) return FALSE;
      RefreshPreview(page, BindingOfPage(page));
      return TRUE;
    }
    case WM_HELP: {
      if (!GetWindowLongPtrW(page, DWLP_USER)) return FALSE;
      PageBinding& binding = BindingOfPage(page);
      ShowHelpTopic(binding.procedures->helpTopic);  // names the file beside the tool itself
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace plk
