#pragma once
// The first start after an installation.

namespace plk {

struct FirstStart {
  bool first = false;   // the first start after an installation
  bool silent = false;  // after a silent installation: nobody is asked anything
};

// Before config.xml is first read: whether this is the first start after an installation (the
// file is missing, or the installer marked it new). Asked once: the mark is taken away.
FirstStart TakeFirstStart();

}  // namespace plk
