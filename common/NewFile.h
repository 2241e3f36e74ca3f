#pragma once
// Creating a file that must not exist yet, by wide path.
#include <string>

namespace plk {

// Creates the file at path with the bytes, and the folders above it that are missing. The file
// appears whole or not at all, and never in place of one that exists: false when there already
// is a file (or anything else) at path, or when it cannot be written.
bool CreateNewFileBytes(const std::wstring& path, const std::string& bytes);

}  // namespace plk
