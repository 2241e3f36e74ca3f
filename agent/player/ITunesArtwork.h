#pragma once
// A track's artworks: the collection and one picture in it.
#include <cstdint>
#include <optional>
#include <string>

#include "agent/player/DispatchObject.h"
#include "agent/player/ITunesObject.h"

namespace plk {

class ITunesArtwork : public ITunesObject<ITunesArtwork> {
 public:
  using ITunesObject::ITunesObject;

  std::optional<int32_t> Format() const { return object_.GetInt(L"Format"); }
  // Has iTunes write the picture to a file (a full path).
  bool SaveArtworkToFile(const std::wstring& path) const {
    Variant arg = Variant::Text(path);
    return object_.Call(L"SaveArtworkToFile", arg.get());
  }
};

class ITunesArtworkCollection : public ITunesObject<ITunesArtworkCollection> {
 public:
  using ITunesObject::ITunesObject;

  std::optional<int32_t> Count() const { return object_.GetInt(L"Count"); }
  // 1-based.
  ITunesArtwork Item(int32_t index) const {
    Variant arg = Variant::Int(index);
    return ITunesArtwork(object_.GetObject(L"Item", ITunesArtwork::Ids(), arg.get()));
  }
};

}  // namespace plk
