#pragma once
// config.xml as an installation lays it down: the version attributes of this build on the root
// the hotkeys empty, so that each takes its default, and of the settings only Player, which a new
// file sets to Automatic where a file from an older version, without it, keeps iTunes.
#include <string>

#include "PlektraVersion.h"

namespace plk {

constexpr char kInstalledRawVersion[] = PLK_BUILD_NUMBER_TEXT;
constexpr char kInstalledPrettyVersion[] = PLK_VERSION_TEXT;

// The whole file as bytes, in the written form (UTF-16LE with its byte-order mark).
std::string InstalledConfigBytes();

// Lays the file down at path, creating the folders above it, unless something is there already:
// a file that exists is never touched, whether or not it can be read. False when nothing was
// created.
bool LayDownConfigFile(const std::wstring& path);

}  // namespace plk
