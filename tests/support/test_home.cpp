#include "support/test_home.h"

#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "support/scratch_folder.h"

namespace roomheat::testing {
namespace {

struct TestHome {
  TestHome() {
    if (const char* home = ::getenv("HOME")) before = home;
    const std::filesystem::path& path = folder->path();
    const std::pair<const char*, std::filesystem::path> variables[] = {
        {"HOME", path},
        {"XDG_CONFIG_HOME", path / ".config"},
        {"XDG_CACHE_HOME", path / ".cache"},
        {"XDG_DATA_HOME", path / ".local/share"},
        {"XDG_STATE_HOME", path / ".local/state"},
    };
    for (const auto& [name, value] : variables) ::setenv(name, value.c_str(), 1);
  }

  // Removed by the test program only, never by a child forked from it that
  // ends by exit().
  ~TestHome() {
    if (::getpid() != owner) folder.release();
  }

  std::unique_ptr<ScratchFolder> folder = std::make_unique<ScratchFolder>("home");
  pid_t owner = ::getpid();
  std::filesystem::path before;
};

TestHome& theTestHome() {
  static TestHome home;
  return home;
}

// Set before main, so before any test or test fixture reads the environment.
const TestHome& kSetAtStart = theTestHome();

}  // namespace

const std::filesystem::path& testHome() { return theTestHome().folder->path(); }
const std::filesystem::path& homeBeforeTheTests() { return theTestHome().before; }

}  // namespace roomheat::testing
