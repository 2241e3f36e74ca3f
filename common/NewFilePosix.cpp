#include "common/NewFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <filesystem>
#include <system_error>

namespace plk {

bool CreateNewFileBytes(const std::wstring& path, const std::string& bytes) {
  if (path.empty()) return false;
  const std::string target = pugi::as_utf8(path);
  struct stat existing;
  if (lstat(target.c_str(), &existing) == 0) return false;
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(target).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) return false;
  const std::string temporary = target + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool written = true;
  while (written && done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  written = written && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  // link() fails when a file has appeared at path meanwhile: nothing is replaced.
  const bool linked = written && link(temporary.c_str(), target.c_str()) == 0;
  unlink(temporary.c_str());
  return linked;
}

}  // namespace plk
