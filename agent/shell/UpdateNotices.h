#pragma once
// What the user is told of the update checks' outcomes (UpdateCheck.h): a tray balloon, or the
// update-available box without the tray icon, one at a time; and whether a balloon click opens
// the website, which it does once an update-available balloon has been shown in this run.
#include <windows.h>

#include "agent/shell/SingleBox.h"
#include "agent/shell/TrayIcon.h"
#include "common/Settings.h"

namespace plk {

class UpdateNotices {
 public:
  // WM_UPDATECHECKED: the balloon (on `tray`) or box the check's kind and outcome call for.
  void OnChecked(WPARAM wParam, TrayIcon& tray, const Settings& settings);
  // A click on one of the tray icon's balloons.
  void OnBalloonClick() const;

 private:
  bool balloonShown_ = false;  // an update-available balloon has been shown
  SingleBox updateBox_;
};

}  // namespace plk
