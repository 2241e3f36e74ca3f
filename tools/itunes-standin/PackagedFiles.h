#pragma once
// The stand-in's "packaged" mode: it writes files as a packaged (Store) desktop app does on
// Windows, where a file the app creates under the user's AppData folders goes to a private copy
// of the package (LocalCache under %LOCALAPPDATA%\Packages\<package>) while a file that exists
// already is written in place. Under Wine the temp folder lies outside AppData (on Windows it is
// AppData\Local\Temp), so it counts as part of Local here, as on Windows.
#include <string>

namespace standin {

class PackagedFiles {
 public:
  void SetOn(bool on) { on_ = on; }
  bool On() const { return on_; }

  // Where a write to path lands: path itself when the mode is off, when path exists already or
  // lies outside AppData; otherwise its place under PrivateRoot(), whose folders are created.
  std::wstring WriteTarget(const std::wstring& path) const;

  // %LOCALAPPDATA%\Packages\iTunes.Standin_packaged\LocalCache (empty if the folders are unknown).
  static std::wstring PrivateRoot();

 private:
  bool on_ = false;
};

}  // namespace standin
