// Measure 3, Enter: the time from Enter written to the pty until the next
// screen starts to arrive, with the survey kept in a file (every Enter
// appends a line and makes it durable before the screen moves) and with
// --no-keep, against the raw echo. The three alternate, key by key. Enter
// is pressed over and over in the rooms: each takes an empty answer and
// asks the next question, and at a room's end starts the next room.

#include <cstdlib>
#include <filesystem>

#include "measures.h"
#include "pty_child.h"

namespace bench {

namespace {

constexpr auto kTimeout = std::chrono::milliseconds(2000);

class ScreenTimer {
 public:
  ScreenTimer(const std::vector<std::string>& argv, std::string_view readyText,
              std::string_view toRooms)
      : child_(argv) {
    child_.waitForText(readyText, 0, kTimeout * 5);
    child_.settle(std::nullopt, kTimeout);
    for (char c : toRooms) timeKey(c);
  }

  // Microseconds until the first byte the key brings; nullopt without one.
  std::optional<double> timeKey(char c) {
    const std::optional<IoCounters> before = child_.io();
    const std::size_t had = child_.output().size();
    const Clock::time_point sent = Clock::now();
    child_.send(std::string_view(&c, 1));
    while (child_.output().size() == had && Clock::now() - sent < kTimeout)
      child_.readSome(std::chrono::microseconds(kTimeout));
    const Clock::time_point arrived = Clock::now();
    const bool shown = child_.output().size() > had;
    child_.settle(before ? std::optional(before->readCalls) : std::nullopt, kTimeout);
    if (!shown) return std::nullopt;
    return std::chrono::duration<double, std::micro>(arrived - sent).count();
  }

 private:
  PtyChild child_;
};

}  // namespace

EnterLatency measureEnterLatency(const std::string& binary, const std::string& echoBaseline,
                                 std::size_t keys) {
  // The kept files go to a folder of the build tree, on the disk the
  // program would use, not in the user's state folder (nor on a tmpfs,
  // where a sync costs nothing).
  const std::filesystem::path state =
      std::filesystem::path(ROOMHEAT_SOURCE_DIR) / "build" / "bench-state";
  std::filesystem::remove_all(state);
  std::filesystem::create_directories(state);
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  EnterLatency result;
  // The house answers, Enter after each: the survey then stands at ROOM NAME.
  const std::string_view house = "180\r600\r70\r";
  ScreenTimer kept({binary}, kLatencyReadyText, house);
  ScreenTimer unkept({binary, "--no-keep"}, kLatencyReadyText, house);
  ScreenTimer echo({echoBaseline}, "ready", "");
  for (std::size_t i = 0; i < keys; ++i) {
    // Rotate which goes first, so that none always follows another.
    switch (i % 3) {
      case 0:
        result.kept.record(kept.timeKey('\r'));
        result.unkept.record(unkept.timeKey('\r'));
        result.echo.record(echo.timeKey('a'));
        break;
      case 1:
        result.echo.record(echo.timeKey('a'));
        result.kept.record(kept.timeKey('\r'));
        result.unkept.record(unkept.timeKey('\r'));
        break;
      default:
        result.unkept.record(unkept.timeKey('\r'));
        result.echo.record(echo.timeKey('a'));
        result.kept.record(kept.timeKey('\r'));
        break;
    }
  }
  unsetenv("XDG_STATE_HOME");
  return result;
}

}  // namespace bench
