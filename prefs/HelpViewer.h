#pragma once
// F1 on a page: the page's topic of plektra.chm through HTML Help. The viewer is loaded on first
// use, from where its ActiveX control is registered or else from the system folder; when it
// cannot be loaded, F1 does nothing, then and later.
#include <windows.h>

namespace plk {

class HelpViewer {
 public:
  HelpViewer() = default;
  ~HelpViewer();
  HelpViewer(const HelpViewer&) = delete;
  HelpViewer& operator=(const HelpViewer&) = delete;

  // topic: e.g. L"display.htm>main"; the help file lies beside the program.
  void ShowTopic(const wchar_t* topic);

 private:
  using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
  bool Load();

  enum class State { NotTried, Loaded, Unavailable } state_ = State::NotTried;
  HMODULE module_ = nullptr;
  HtmlHelpFunction htmlHelp_ = nullptr;
};

}  // namespace plk
