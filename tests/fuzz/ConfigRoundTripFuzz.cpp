// libFuzzer harness: arbitrary bytes as config.xml. A file that loads must survive a save and a
// reload with every setting, binding and version attribute unchanged, and a second save must
// write exactly the bytes of the first.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <pugixml.hpp>

#include "common/CommandTable.h"
#include "common/ConfigFile.h"
#include "common/FileBytes.h"
#include "common/SettingFields.h"

namespace {

using namespace plk;

// One scratch folder per fuzzing process (parallel jobs each have their own), in memory where
// the system offers it: every run writes the file three times, each with a sync.
std::string scratchFolder;

const std::wstring& ScratchFile() {
  static const std::wstring path = [] {
    char inMemory[] = "/dev/shm/plk-fuzz-XXXXXX";
    char onDisk[] = "/tmp/plk-fuzz-XXXXXX";
    const char* folder = mkdtemp(inMemory);
    if (!folder) folder = mkdtemp(onDisk);
    if (!folder) abort();
    scratchFolder = folder;
    atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratchFolder, ignored);
    });
    return pugi::as_wide(scratchFolder + "/config.xml");
  }();
  return path;
}

[[noreturn]] void Fail(const char* what, const char* detail = "") {
  fprintf(stderr, "round trip broken: %s %s\n", what, detail);
  abort();
}

void Require(bool condition, const char* what, const char* detail = "") {
  if (!condition) Fail(what, detail);
}

void RequireSameSettings(const Settings& a, const Settings& b) {
  for (const SettingField& field : kStoredSettings) {
    switch (field.kind) {
      case SettingKind::Bool:
        Require(BoolField(a, field) == BoolField(b, field), "setting", field.key);
        break;
      case SettingKind::Int:
        Require(IntField(a, field) == IntField(b, field), "setting", field.key);
        break;
      case SettingKind::Text:
        Require(std::wstring(TextField(a, field)) == TextField(b, field), "setting", field.key);
        break;
    }
  }
  Require(a.CommandInterval == b.CommandInterval && a.SleepTimerMinutes == b.SleepTimerMinutes &&
              a.SleepTimerAction == b.SleepTimerAction,
          "settings not stored");
}

struct Loaded {
  HotkeyTable hotkeys{};
  Settings settings{};
  wchar_t raw[kRawVersionCapacity] = {};
  wchar_t pretty[kPrettyVersionCapacity] = {};
};

bool Load(const std::wstring& path, Loaded& loaded) {
  if (!LoadConfig(path, &loaded.hotkeys, &loaded.settings).ok()) return false;
  Require(ReadVersionInfo(path, loaded.raw, loaded.pretty).ok(), "the version cannot be read from a file that loads");
  return true;
}

std::string SaveAndRead(const std::wstring& path, const Loaded& loaded) {
  const SaveResult saved = SaveConfig(path, loaded.hotkeys, loaded.settings);
  Require(saved.ok(), "a file that loads cannot be saved");
  std::string bytes;
  Require(ReadFileBytes(path, bytes), "the saved file cannot be read");
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring& path = ScratchFile();
  if (!ReplaceFileBytes(path, std::string(reinterpret_cast<const char*>(data), size))) Fail("scratch file");

  Loaded first;
  if (!Load(path, first)) return 0;
  const std::string saved = SaveAndRead(path, first);

  Loaded again;
  Require(Load(path, again), "the saved file does not load");
  for (int slot = 0; slot < kCommandCount; ++slot)
    Require(first.hotkeys[slot] == again.hotkeys[slot], "binding", CommandAtSlot(slot).configKey);
  RequireSameSettings(first.settings, again.settings);
  Require(std::wstring(first.raw) == again.raw, "rawversion");
  Require(std::wstring(first.pretty) == again.pretty, "prettyversion");

  Require(SaveAndRead(path, again) == saved, "a second save writes other bytes");
  return 0;
}
