#pragma once
// The bytes of every artwork picture the player has written, kept so that saving the same artwork
// again only writes the file: each album's picture is drawn and encoded once per format.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace standin {

class ArtworkCache {
 public:
  static constexpr size_t kMaxPictures = 256;  // a large fixture cannot grow the player without end

  // The bytes EncodeArtwork gives for the picture drawn from seed, in the given format.
  const std::vector<uint8_t>& Bytes(const std::wstring& seed, int format);
  size_t Size() const { return pictures_.size(); }

 private:
  std::map<std::pair<std::wstring, int>, std::vector<uint8_t>> pictures_;
};

}  // namespace standin
