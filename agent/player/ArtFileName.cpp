#include "agent/player/ArtFileName.h"

namespace plk {

std::wstring ArtFileName(int32_t format) {
  switch (format) {
    case 0: return L"plk_art.tmp";
    case 1: return L"plk_art.jpg";
    case 2: return L"plk_art.png";
    case 3: return L"plk_art.bmp";
    default: return L"plk_art.";
  }
}

std::wstring ArtFilePath(const std::wstring& folder, int32_t format) {
  std::wstring path = folder;
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  path += L'\\';
  return path + ArtFileName(format);
}

std::optional<int32_t> ArtFormatOfContent(const unsigned char* bytes, size_t size) {
  static const unsigned char kJpeg[] = {0xFF, 0xD8, 0xFF};
  static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  static const unsigned char kBmp[] = {'B', 'M'};
  const auto startsWith = [&](const unsigned char* magic, size_t length) {
    if (size < length) return false;
    for (size_t i = 0; i < length; ++i)
      if (bytes[i] != magic[i]) return false;
    return true;
  };
  if (startsWith(kJpeg, sizeof kJpeg)) return 1;
  if (startsWith(kPng, sizeof kPng)) return 2;
  if (startsWith(kBmp, sizeof kBmp)) return 3;
  return std::nullopt;
}

}  // namespace plk
