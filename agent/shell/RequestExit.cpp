#include "agent/shell/Agent.h"

namespace plk {

void RequestExit() {
  Agent& agent = TheAgent();
  // Whatever goes wrong on the way, the agent still ends.
  try {
    if (agent.bridge->IsConnected() && agent.settings.QuitiTunesOnExit) {
      if (agent.settings.PromptQuitiTunes) {
        const int answer = MessageBoxW(nullptr, L"Quit iTunes?", L"Plektra",
                                       MB_YESNOCANCEL | MB_ICONQUESTION | MB_SETFOREGROUND | MB_TOPMOST);
        if (answer == IDCANCEL) return;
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
