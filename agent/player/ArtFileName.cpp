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

std::wstring PreparedArtFilePath(const std::wstring& folder, int32_t format) {
  std::wstring path = ArtFilePath(folder, format);
  const size_t name = path.rfind(L"plk_art.");
  return path.replace(name, 7, L"plk_next");
}

}  // namespace plk
