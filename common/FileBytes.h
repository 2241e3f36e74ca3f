#pragma once
// Whole-file reads and crash-safe whole-file replacement, by wide path.
#include <cstddef>
#include <string>

namespace plk {

// False when the file cannot be opened or read. Opened with read, write and delete sharing, so a
// reader never stands in the way of the writer's replacement. A file another program holds open
// without read sharing (a backup or sync tool) is waited for for about a second, as a
// replacement is; when it is still held, busy (if given) is set.
bool ReadFileBytes(const std::wstring& path, std::string& bytes, bool* busy = nullptr);

// The same for a file that may hold at most maxBytes: a larger one is not read (nothing of it is
// held in memory); false, with its size in tooLargeSize (0 for a file that is not too large).
bool ReadFileBytesUpTo(const std::wstring& path, unsigned long long maxBytes, std::string& bytes, bool* busy,
                       unsigned long long* tooLargeSize);

// The file's first bytes, at most maxBytes of them (fewer when the file is shorter); false when
// it cannot be opened or read. Opened with the same sharing as ReadFileBytes.
bool ReadFileHead(const std::wstring& path, size_t maxBytes, std::string& bytes);

// Writes the bytes to a temporary file beside path and then puts it in path's place, so a crash
// or a full disk leaves either the old file or the new one, never a truncated one. A file held
// open by another program (a scanner, a sync tool) is waited for briefly; a read-only file is
// left alone. On failure the old file
// is untouched, the temporary file is removed and, when error is given, it receives the system's
// error code (GetLastError on Windows, errno elsewhere).
bool ReplaceFileBytes(const std::wstring& path, const std::string& bytes, unsigned long* error = nullptr);

// The temporary file ReplaceFileBytes writes before the swap.
inline std::wstring ReplacementPath(const std::wstring& path) { return path + L".tmp"; }

}  // namespace plk
