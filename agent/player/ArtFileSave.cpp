#include "agent/player/ArtFileSave.h"

#include <windows.h>

#include "common/DiagnosticsLog.h"
#include "common/win/RemoveFile.h"
#include "common/win/SystemError.h"
#include "common/win/UniqueHandle.h"

namespace plk {

bool SaveArtworkIntoNewFile(const ITunesArtwork& artwork, const std::wstring& path) {
  {
    // Emptied when it is there (the last track's cover under the same name): iTunes writes the
    // whole file anyway.
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) SystemError::Last().Log(LogLevel::Warning, "art", "art-file-not-created", path);
  }
  if (artwork.SaveArtworkToFile(path)) return true;
  RemoveFile(path, "art", "art-file-not-deleted");
  return false;
}

}  // namespace plk
