#pragma once
// Whole-file reads and crash-safe whole-file replacement, by wide path.
#include <string>

namespace plk {

// False when the file cannot be opened or read.
bool ReadFileBytes(const std::wstring& path, std::string& bytes);

// Writes the bytes to a temporary file beside path and then puts it in path's place, so a crash
// or a full disk leaves either the old file or the new one, never a truncated one. On failure the
// old file is untouched and the temporary file is removed.
bool ReplaceFileBytes(const std::wstring& path, const std::string& bytes);

// The temporary file ReplaceFileBytes writes before the swap.
inline std::wstring ReplacementPath(const std::wstring& path) { return path + L".tmp"; }

}  // namespace plk
