#pragma once
// Every test program runs with a home of its own: before any test, HOME and
// the XDG folders (config, cache, data, state) are set to a fresh scratch
// folder, removed at the end, so that nothing a test starts (the program,
// tmux, a browser) writes into the user's own. Linked into every test
// program by tests/CMakeLists.txt.

#include <filesystem>

namespace roomheat::testing {

// The scratch home the test program runs with.
const std::filesystem::path& testHome();
// HOME as it was when the test program started (the user's own), empty when
// it was not set.
const std::filesystem::path& homeBeforeTheTests();

}  // namespace roomheat::testing
