#pragma once
// A track's artworks: the collection and one picture in it.
#include <cstdint>
#include <optional>
#include <string>

#include "agent/player/DispatchObject.h"

namespace plk {

class ITunesArtwork {
 public:
  ITunesArtwork() = default;
  explicit ITunesArtwork(DispatchObject object) : object_(std::move(object)) {}
  static DispIdCache& Ids() {
    static DispIdCache ids;
    return ids;
  }
  explicit operator bool() const { return static_cast<bool>(object_); }

  std::optional<int32_t> Format() const { return object_.GetInt(L"Format"); }
  // Has iTunes write the picture to a file (a full path).
  bool SaveArtworkToFile(const std::wstring& path) const {
    Variant arg = Variant::Text(path);
    return object_.Call(L"SaveArtworkToFile", arg.get());
  }

 private:
  DispatchObject object_;
};

class ITunesArtworkCollection {
 public:
  ITunesArtworkCollection() = default;
  explicit ITunesArtworkCollection(DispatchObject object) : object_(std::move(object)) {}
  static DispIdCache& Ids() {
    static DispIdCache ids;
    return ids;
  }
  explicit operator bool() const { return static_cast<bool>(object_); }

  std::optional<int32_t> Count() const { return object_.GetInt(L"Count"); }
  // 1-based.
  ITunesArtwork Item(int32_t index) const {
    Variant arg = Variant::Int(index);
    return ITunesArtwork(object_.GetObject(L"Item", ITunesArtwork::Ids(), arg.get()));
  }

 private:
  DispatchObject object_;
};

}  // namespace plk
