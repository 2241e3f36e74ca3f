#include "common/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cerrno>
#include <cstdio>

namespace plk {

namespace {

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool ReadFileBytes(const std::wstring& path, std::string& bytes, bool* busy) {
  return ReadFileBytesUpTo(path, ~0ull, bytes, busy, nullptr);
}

bool ReadFileBytesUpTo(const std::wstring& path, unsigned long long maxBytes, std::string& bytes, bool* busy,
                       unsigned long long* tooLargeSize) {
  bytes.clear();
  if (busy) *busy = false;  // nothing holds a file against reading here
  if (tooLargeSize) *tooLargeSize = 0;
  const int fd = open(pugi::as_utf8(path).c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat info {};
  if (fstat(fd, &info) == 0 && static_cast<unsigned long long>(info.st_size) > maxBytes) {
    if (tooLargeSize) *tooLargeSize = static_cast<unsigned long long>(info.st_size);
    close(fd);
    return false;
  }
  char buffer[16384];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) {
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      if (tooLargeSize) *tooLargeSize = bytes.size() + static_cast<size_t>(n);
      bytes.clear();
      close(fd);
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return n == 0;
}

bool ReadFileHead(const std::wstring& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  const int fd = open(pugi::as_utf8(path).c_str(), O_RDONLY);
  if (fd < 0) return false;
  bytes.resize(maxBytes);
  size_t done = 0;
  ssize_t n = 0;
  while (done < maxBytes && (n = read(fd, &bytes[done], maxBytes - done)) > 0) done += static_cast<size_t>(n);
  close(fd);
  bytes.resize(done);
  return n >= 0;
}

bool ReplaceFileBytes(const std::wstring& path, const std::string& bytes, unsigned long* error) {
  const std::string target = pugi::as_utf8(path);
  const std::string temporary = pugi::as_utf8(ReplacementPath(path));
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    if (error) *error = static_cast<unsigned long>(errno);
    return false;
  }
  errno = 0;
  bool done = WriteAll(fd, bytes) && fsync(fd) == 0;
  int why = errno;
  if (close(fd) != 0 && done) {
    why = errno;
    done = false;
  }
  if (done && std::rename(temporary.c_str(), target.c_str()) != 0) {
    why = errno;
    done = false;
  }
  if (!done) {
    unlink(temporary.c_str());
    if (error) *error = static_cast<unsigned long>(why != 0 ? why : EIO);
  }
  return done;
}

}  // namespace plk
