#pragma once
// Scratch space for tests and the benchmark: a fresh folder under the
// system's temporary one (TMPDIR when set), removed with everything in it
// when the test is done, and files that live only through a descriptor.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace roomheat::testing {

class ScratchFolder {
 public:
  // `purpose` goes into the folder's name, to tell leftovers apart.
  explicit ScratchFolder(std::string_view purpose = "test") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("roomheat-" + std::string(purpose) + "-XXXXXX"))
            .string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of a file in the folder (not created).
  std::filesystem::path file(std::string_view name) const { return path_ / name; }
  // A file in the folder holding exactly `bytes`; its path.
  std::filesystem::path fileWith(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path path = file(name);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::system_error(EIO, std::generic_category(), "writing " + path.string());
    return path;
  }

 private:
  std::filesystem::path path_;
};

// An empty file open for reading and writing whose name is already gone: it
// lasts until the descriptor (and any copy of it) is closed.
inline int unnamedFile() {
  const ScratchFolder folder("file");
  const int fd = ::open(folder.file("data").c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  if (fd < 0)
    throw std::system_error(errno, std::generic_category(), "open in " + folder.path().string());
  return fd;
}

// A descriptor reading `bytes` from their start, of an unnamed file.
inline int unnamedFileWith(std::string_view bytes) {
  const int fd = unnamedFile();
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      throw std::system_error(errno, std::generic_category(), "writing an unnamed file");
    }
    at += static_cast<std::size_t>(n);
  }
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

}  // namespace roomheat::testing
