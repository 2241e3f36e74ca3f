#include "agent/shell/Agent.h"
#include "agent/shell/SingleBox.h"

namespace plk {

void RequestExit() {
  Agent& agent = TheAgent();
  // Whatever goes wrong on the way, the agent still ends.
  try {
    if (agent.bridge->IsConnected() && agent.settings.QuitiTunesOnExit) {
      if (agent.settings.PromptQuitiTunes) {
        const int answer = ShowSingleBox(agent.quitBoxUp, L"Quit iTunes?", L"Plektra",
                                         MB_YESNOCANCEL | MB_ICONQUESTION | MB_SETFOREGROUND | MB_TOPMOST);
        // 0: asked already, and the first box decides.
        if (answer == IDCANCEL || answer == 0) return;
        if (answer == IDYES) agent.bridge->QuitiTunes();
      } else {
        agent.bridge->QuitiTunes();
      }
    }
  } catch (...) {
  }
  PostQuitMessage(0);
}

}  // namespace plk
