#include "common/FileBytes.h"

#include <windows.h>

#include "common/win/RemoveFile.h"
#include "common/win/UniqueHandle.h"

namespace plk {

namespace {

// How long a read or a replacement waits for another program to let go of the file.
constexpr int kReplaceAttempts = 20;
constexpr DWORD kReplaceRetryMs = 50;

bool Held(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

bool Transient(DWORD error) { return Held(error) || error == ERROR_ACCESS_DENIED; }

bool MoveIntoPlace(const std::wstring& temporary, const std::wstring& path) {
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    if (attempt == kReplaceAttempts || !Transient(GetLastError())) return false;
    Sleep(kReplaceRetryMs);
  }
}

}  // namespace

bool ReadFileBytes(const std::wstring& path, std::string& bytes, bool* busy) {
  return ReadFileBytesUpTo(path, ~0ull, bytes, busy, nullptr);
}

bool ReadFileBytesUpTo(const std::wstring& path, unsigned long long maxBytes, std::string& bytes, bool* busy,
                       unsigned long long* tooLargeSize) {
  bytes.clear();
  if (busy) *busy = false;
  if (tooLargeSize) *tooLargeSize = 0;
  UniqueHandle file;
  for (int attempt = 1;; ++attempt) {
    file.reset(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) break;
    const DWORD error = GetLastError();
    if (!Held(error)) return false;
    if (attempt == kReplaceAttempts) {
      if (busy) *busy = true;
      return false;
    }
    Sleep(kReplaceRetryMs);
  }
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.get(), &size) && static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
    if (tooLargeSize) *tooLargeSize = static_cast<unsigned long long>(size.QuadPart);
    return false;
  }
  char buffer[16384];
  DWORD n = 0;
  for (;;) {
    if (!ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) return false;
    if (n == 0) return true;
    // Grown since its size was asked: still not read past the bound.
    if (bytes.size() + n > maxBytes) {
      if (tooLargeSize) *tooLargeSize = bytes.size() + n;
      bytes.clear();
      return false;
    }
    bytes.append(buffer, n);
  }
}

bool ReadFileHead(const std::wstring& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  bytes.resize(maxBytes);
  size_t done = 0;
  while (done < maxBytes) {
    DWORD n = 0;
    if (!ReadFile(file.get(), &bytes[done], static_cast<DWORD>(maxBytes - done), &n, nullptr)) return false;
    if (n == 0) break;
    done += n;
  }
  bytes.resize(done);
  return true;
}

bool ReplaceFileBytes(const std::wstring& path, const std::string& bytes, unsigned long* error) {
  // A file the user made read-only is not replaced. Windows refuses that replacement by itself;
  // Wine would go ahead for a privileged user, so the rule is kept here.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    if (error) *error = ERROR_ACCESS_DENIED;
    return false;
  }
  const std::wstring temporary = ReplacementPath(path);
  bool done = false;
  {
    UniqueHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
      if (error) *error = GetLastError();
      return false;
    }
    DWORD n = 0;
    done = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) &&
           FlushFileBuffers(file.get());
    if (done && n != bytes.size()) {
      SetLastError(ERROR_DISK_FULL);
      done = false;
    }
  }
  if (done) done = MoveIntoPlace(temporary, path);
  if (!done) {
    const DWORD why = GetLastError();
    RemoveFile(temporary, "config", "temporary-file-kept");
    SetLastError(why);  // the caller's cause is the write's, not the cleanup's
    if (error) *error = why;
  }
  return done;
}

}  // namespace plk
