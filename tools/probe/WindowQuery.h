#pragma once
// Which windows a probe command is about, from the selector options:
//   --hwnd H                     one window by handle
//   --class C  --title T         exact class (case-insensitive) and exact title
//   --title-contains T           part of the title
//   --pid N                      windows of one process
//   --scope top|message|any      top-level windows (default), message-only windows, or both
//   --visible                    visible windows only
//   --child C --child-id N --child-text T --child-index K
//                                a descendant of each matching window instead of the window itself
//                                (class, control id, text; only the K-th such descendant of each
//                                window, from 0, when --child-index is given)
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/probe/ProbeArgs.h"

struct WindowQuery {
  enum class Scope { TopLevel, MessageOnly, Any };

  std::optional<HWND> hwnd;
  std::optional<std::wstring> className;
  std::optional<std::wstring> title;
  std::optional<std::wstring> titleContains;
  std::optional<DWORD> pid;
  Scope scope = Scope::TopLevel;
  bool visibleOnly = false;

  bool wantsChild = false;
  std::optional<std::wstring> childClass;
  std::optional<int> childId;
  std::optional<std::wstring> childText;
  std::optional<long long> childIndex;  // absent: every matching descendant
};

// False with a message when an option's value is malformed. `requireCriteria` refuses a query
// that would match every window.
bool BuildQuery(const ProbeArgs& args, bool requireCriteria, WindowQuery& query, std::wstring& error);

// Every matching window, top-level ones in Z order, message-only ones in creation order.
std::vector<HWND> FindWindows(const WindowQuery& query);
