/*
 * Turns selector options into a WindowQuery and the query into window handles. BuildQuery checks
 * the options and fills in the criteria; FindWindows gathers candidates, filters them with
 * MatchesTop and, if a child is asked for, searches below each one left and returns the children
 * instead. A criterion that was not given matches everything, and those given must all hold. The
 * handles are a snapshot: a window can close before the caller uses it.
 */
#include "tools/probe/WindowQuery.h"

#include <cwchar>

#include "tools/probe/WindowText.h"

namespace {

const unsigned kChildTextTimeoutMs = 1000;

bool MatchesTop(const WindowQuery& query, HWND window) {
  // Class names are compared without regard to case, as Windows itself does, while the titles
  // below must match exactly.
  if (query.className && _wcsicmp(ClassOf(window).c_str(), query.className->c_str()) != 0) return false;
  if (query.title || query.titleContains) {
    std::wstring caption = CaptionOf(window);
    if (query.title && caption != *query.title) return false;
    if (query.titleContains && caption.find(*query.titleContains) == std::wstring::npos) return false;
  }
  if (query.pid) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != *query.pid) return false;
  }
  return !query.visibleOnly || IsWindowVisible(window);
}

bool MatchesChild(const WindowQuery& query, HWND child) {
  if (query.childClass && _wcsicmp(ClassOf(child).c_str(), query.childClass->c_str()) != 0) return false;
  if (query.childId && GetDlgCtrlID(child) != *query.childId) return false;
  if (query.childText) {
    std::wstring text;
    // Comes after class and id, so only children that passed those are asked for their text, each
    // for up to a second. If the text cannot be had, the child does not match.
    if (!AskWindowText(child, kChildTextTimeoutMs, text) || text != *query.childText) return false;
  }
  return !query.visibleOnly || IsWindowVisible(child);
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::vector<HWND> Candidates(const WindowQuery& query) {
  std::vector<HWND> all;
  // A given handle is the only candidate and the scope is ignored, but MatchesTop still applies
  // the other criteria. A handle that is no longer a window leaves the list empty.
  if (query.hwnd) {
    if (IsWindow(*query.hwnd)) all.push_back(*query.hwnd);
    return all;
  }
  if (query.scope != WindowQuery::Scope::MessageOnly) {
    std::vector<HWND> top;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&top));
    HWND desktop = GetDesktopWindow();
    for (HWND window : top) {
      if (GetAncestor(window, GA_PARENT) == desktop) all.push_back(window);
    }
  }
  if (query.scope != WindowQuery::Scope::TopLevel) {
    // EnumWindows does not serve for message-only windows, so they are walked as children of
    // HWND_MESSAGE, each call going on after the window found before.
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr))
      all.push_back(window);
  }
  return all;
}

bool ReadNumber(const ProbeArgs& args, const wchar_t* name, long long& value, std::wstring& error) {
  // value is both the fallback passed in and the result, so the caller must have set it.
  if (args.Number(name, value, value)) return true;
  error = std::wstring(L"--") + name + L" needs a number";
  return false;
}

}  // namespace

bool BuildQuery(const ProbeArgs& args, bool requireCriteria, WindowQuery& query, std::wstring& error) {
  long long number = 0;
  if (args.Has(L"hwnd")) {
    if (!ReadNumber(args, L"hwnd", number, error)) return false;
    query.hwnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(number));
  }
  if (const std::wstring* text = args.Option(L"class")) query.className = *text;
  if (const std::wstring* text = args.Option(L"title")) query.title = *text;
  if (const std::wstring* text = args.Option(L"title-contains")) query.titleContains = *text;
  if (args.Has(L"pid")) {
    if (!ReadNumber(args, L"pid", number, error)) return false;
    query.pid = static_cast<DWORD>(number);
  }
  if (const std::wstring* scope = args.Option(L"scope")) {
    if (*scope == L"top")
      query.scope = WindowQuery::Scope::TopLevel;
    else if (*scope == L"message")
      query.scope = WindowQuery::Scope::MessageOnly;
    else if (*scope == L"any")
      query.scope = WindowQuery::Scope::Any;
    else {
      error = L"--scope is top, message or any";
      return false;
    }
  }
  query.visibleOnly = args.Has(L"visible");

  if (const std::wstring* text = args.Option(L"child")) query.childClass = *text;
  if (args.Has(L"child-id")) {
    if (!ReadNumber(args, L"child-id", number, error)) return false;
    query.childId = static_cast<int>(number);
  }
  if (const std::wstring* text = args.Option(L"child-text")) query.childText = *text;
  if (args.Has(L"child-index")) {
    if (!ReadNumber(args, L"child-index", number, error) || number < 0) {
      // Replaces the text from ReadNumber, so "abc" and -1 get the same message.
      error = L"--child-index needs a number from 0";
      return false;
    }
    query.childIndex = number;
  }
  // Tests whether each option was given, not its value, so --child-index 0 alone asks for the
  // first child.
  query.wantsChild = query.childClass || query.childId || query.childText || query.childIndex;

  // Scope, visibility and the child options do not name a window: `--child Button` alone is
  // refused here. Callers that accept an empty selector pass requireCriteria as false.
  if (requireCriteria && !query.hwnd && !query.className && !query.title && !query.titleContains &&
      !query.pid) {
    error = L"name the window: --hwnd, --class, --title, --title-contains or --pid";
    return false;
  }
  return true;
}

std::vector<HWND> FindWindows(const WindowQuery& query) {
  std::vector<HWND> matches;
  for (HWND window : Candidates(query)) {
    if (!MatchesTop(query, window)) continue;
    if (!query.wantsChild) {
      matches.push_back(window);
      continue;
    }
    std::vector<HWND> children;
    // EnumChildWindows goes down through all levels, so controls nested in other controls are
    // found too.
    EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&children));
    // Counts matching children only and starts afresh for each top window. With --child Button
    // --child-index 1 and the children Edit, Button, Button, the Edit is skipped, the first Button
    // is number 0 and the second is taken. Two matching windows can thus give two handles.
    long long seen = 0;
    for (HWND child : children) {
      if (!MatchesChild(query, child)) continue;
      if (!query.childIndex) {
        matches.push_back(child);
      } else if (seen++ == *query.childIndex) {
        matches.push_back(child);
        break;
      }
    }
  }
  return matches;
}
