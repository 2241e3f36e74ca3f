#pragma once
// What the agent's exit keeps: whether it has begun (its deadline then runs, BoundedExit.h), and
// the "Quit iTunes?" box of Exit (RequestExit), one at a time.
#include "agent/shell/SingleBox.h"

namespace plk {

class AgentExit {
 public:
  bool begun() const { return begun_; }
  // Marks the exit begun: true the first time, false once it had begun.
  bool Begin() {
    if (begun_) return false;
    begun_ = true;
    return true;
  }
  SingleBox& quitBox() { return quitBox_; }

 private:
  bool begun_ = false;
  SingleBox quitBox_;
};

}  // namespace plk
