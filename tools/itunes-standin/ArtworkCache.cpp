/*
 * Looks a picture up by seed and format, and draws and encodes it only on a miss.
 */
#include "tools/itunes-standin/ArtworkCache.h"

#include "tools/itunes-standin/ArtworkImage.h"

namespace standin {

const std::vector<uint8_t>& ArtworkCache::Bytes(const std::wstring& seed, int format) {
  auto key = std::make_pair(seed, format);
  auto found = pictures_.find(key);
  if (found != pictures_.end()) return found->second;
  // Clearing frees the vectors behind references returned earlier, so a caller must finish with
  // one before asking for another picture.
  if (pictures_.size() >= kMaxPictures) pictures_.clear();
  return pictures_.emplace(std::move(key), EncodeArtwork(DrawArtwork(seed), format)).first->second;
}

}  // namespace standin
