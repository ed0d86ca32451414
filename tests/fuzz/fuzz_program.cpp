// The whole program on random piped input with plain-text output: it may end
// only through the break key or "Input past end of file" (a refused answer
// asked again until the input runs out ends the same way), never by a crash,
// a hang, another exception or a sanitizer report.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/console.h"
#include "console/stop_signal.h"
#include "survey/house_summary.h"
#include "survey/wired_survey.h"
#include "terminal/piped_keys.h"

using namespace roomheat;

namespace {

class NoDisplay : public Display {
 public:
  void present(const ScreenGrid&, const CursorView&) override {}
  void bell() override {}
};

int inputFrom(const std::uint8_t* data, std::size_t size) {
  const int fd = memfd_create("fuzz-input", 0);
  if (fd < 0) std::abort();
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = write(fd, data + written, size - written);
    if (n <= 0) std::abort();
    written += static_cast<std::size_t>(n);
  }
  if (lseek(fd, 0, SEEK_SET) != 0) std::abort();
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = inputFrom(data, size);
  {
    PipedKeys keys(fd);
    NoDisplay display;
    Console console(keys, display);
    WiredSurvey wired(console);
    // Every finished room must be recorded once.
    int finished = 0;
    wired.survey.onRoomFinished =
        [&finished, record = std::move(wired.survey.onRoomFinished)](const FinishedRoom& room) {
          record(room);
          ++finished;
        };
    try {
      wired.survey.run();
    } catch (const StopSignal& stop) {
      if (!stop.isBreak() && stop.code() != kInputPastEndOfFile) {
        std::fprintf(stderr, "ended by stop code %u\n", static_cast<unsigned>(stop.code()));
        std::abort();
      }
    }
    if (wired.rooms.rooms().size() != static_cast<std::size_t>(finished)) {
      std::fprintf(stderr, "%zu rooms recorded, %d finished\n", wired.rooms.rooms().size(),
                   finished);
      std::abort();
    }
    (void)summaryPages(wired.rooms);
  }
  close(fd);
  return 0;
}
