#pragma once
// Small helpers for the config tests: fixture files, a scratch folder, and settings comparison.
#include <filesystem>
#include <string>

#include "common/Settings.h"

namespace plk::test {

// The bytes of tests/common/fixtures/<name>.
std::string Fixture(const std::string& name);

// UTF-8 text as config.xml is written: byte-order mark and UTF-16LE.
std::string AsUtf16File(const std::string& utf8);

// A fresh folder under the temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::wstring File(const std::wstring& name) const { return (folder_ / name).wstring(); }

 private:
  std::filesystem::path folder_;
};

void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);

// Adds a failure for every field in which the two differ.
void ExpectSameSettings(const Settings& expected, const Settings& actual);

}  // namespace plk::test
