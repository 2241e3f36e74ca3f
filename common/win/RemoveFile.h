#pragma once
// Deleting a file the program wrote (a cover, a temporary copy). A file that is not there is what
// was asked for; any other refusal (another program holding it open, no right to it) leaves the
// file behind, which the log says:
//   RemoveFile(coverPath, "art", "art-file-not-deleted");
#include <string>

#include "common/DiagnosticsLog.h"

namespace plk {

// Deletes the file at `path`; true when it is gone (or was never there). Otherwise false, after
// logging `event` under `category` with the path, the system's cause and the caller's place.
bool RemoveFile(const std::wstring& path, const char* category, const char* event,
                SourcePlace where = SourcePlace::Here());

}  // namespace plk
