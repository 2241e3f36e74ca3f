// The pictures the player saves come from its cache: the encoders' own bytes for each album and
// format apart, and a cache that empties itself instead of growing without end.
#include <gtest/gtest.h>

#include <string>

#include "tools/itunes-standin/ArtworkCache.h"
#include "tools/itunes-standin/ArtworkImage.h"

namespace standin {
namespace {

TEST(ArtworkCache, KeepsEachAlbumAndFormatApart) {
  ArtworkCache cache;
  struct Case {
    const wchar_t* seed;
    int format;
  } cases[] = {{L"Alpha", 1}, {L"Alpha", 2}, {L"Alpha", 3}, {L"Beta", 1}, {L"Alpha", 0}, {L"Alpha", 7}};
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases)
      EXPECT_EQ(EncodeArtwork(DrawArtwork(c.seed), c.format), cache.Bytes(c.seed, c.format))
          << "round " << round << " format " << c.format;
  EXPECT_EQ(6u, cache.Size());
}

TEST(ArtworkCache, StaysBoundedForALargeLibrary) {
  ArtworkCache cache;
  for (size_t i = 0; i <= ArtworkCache::kMaxPictures; ++i) cache.Bytes(L"Album " + std::to_wstring(i), 3);
  EXPECT_LE(cache.Size(), ArtworkCache::kMaxPictures);
  EXPECT_EQ(EncodeArtwork(DrawArtwork(L"Album 0"), 3), cache.Bytes(L"Album 0", 3));
}

}  // namespace
}  // namespace standin
