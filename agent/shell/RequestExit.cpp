#include "agent/player/CITunesCOM.h"
#include "agent/shell/Agent.h"
#include "agent/shell/BoundedExit.h"
#include "agent/shell/SingleBox.h"
#include "common/DiagnosticsLog.h"

namespace plk {

void Agent::RequestExit() {
  // Whatever goes wrong on the way, the agent still ends.
  try {
    // Quitting iTunes is handed to the player thread, after what waits there: it is done if
    // iTunes answers before the exit's time is up.
    const auto quit = [this] { player_.thread()->Post([](CITunesCOM& bridge) { bridge.QuitiTunes(); }); };
    if (player_.view().connected && settings_.QuitiTunesOnExit) {
      if (settings_.PromptQuitiTunes) {
        const int answer = exit_.quitBox().Show(L"Quit iTunes?", L"Plektra",
                                         MB_YESNOCANCEL | MB_ICONQUESTION | MB_SETFOREGROUND | MB_TOPMOST);
        // 0: asked already, and the first box decides.
        if (answer == 0) return;
        if (answer == IDCANCEL) {
          LogEvent(LogLevel::Info, "start", "exit-cancelled", L"exit cancelled");
          return;
        }
        BeginExit();
        if (answer == IDYES) quit();
      } else {
        BeginExit();
        quit();
      }
    }
  } catch (...) {
  }
  BeginExit();
  PostQuitMessage(0);
}

}  // namespace plk
