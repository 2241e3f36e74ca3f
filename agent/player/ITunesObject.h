#pragma once
// What every typed iTunes object shares: the late-bound object itself and one DISPID cache per
// kind of object (Self), since the member names of a kind map to the same DISPIDs everywhere.
#include <utility>

#include "agent/player/DispatchObject.h"

namespace plk {

template <class Self>
class ITunesObject {
 public:
  ITunesObject() = default;
  explicit ITunesObject(DispatchObject object) : object_(std::move(object)) {}

  static DispIdCache& Ids() {
    static DispIdCache ids;
    return ids;
  }
  // False when iTunes had no such object or the call for it failed.
  explicit operator bool() const { return static_cast<bool>(object_); }

 protected:
  DispatchObject object_;
};

}  // namespace plk
