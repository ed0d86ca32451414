// roomheat_bench <path of roomheat> [path of the echo baseline]
// Runs the five measures and prints one table. Always exits 0: it is a report.

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "frame_bound.h"
#include "measures.h"
#include "reference_session.h"
#include "vt_screen.h"
#include "report.h"

namespace bench {

namespace {

constexpr std::size_t kTypedCharacters = 200;
constexpr std::size_t kLatencyKeys = 3000;
constexpr std::size_t kClearEvery = 200;
constexpr std::size_t kBatchRooms = 10000;
constexpr std::size_t kStartupRuns = 30;
constexpr long kMemoryLimitKiB = 4096;

std::string cpuModel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "unknown";
}

void printMachine() {
  utsname names{};
  uname(&names);
  std::printf("machine: %s, %ld cores online, %s\n", names.machine, sysconf(_SC_NPROCESSORS_ONLN),
              cpuModel().c_str());
}

// Shows control bytes of a frame readably: ESC as \e, others as \xNN.
std::string printable(const std::string& bytes, std::size_t limit) {
  std::string out;
  for (char ch : bytes.substr(0, limit)) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0x1b) out += "\\e";
    else if (c < 0x20 || c == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

void sessionRows(const InteractiveResult& run, const FrameBound& bound,
                 std::vector<ReportRow>& rows, std::vector<std::string>& notes) {
  ReportRow bytes{"1 session bytes (KITCHEN session)", std::to_string(run.sessionBytes) + " B",
                  std::to_string(bound.bytes) + " B changed cells", std::nullopt, "<= 1.5", false};
  if (bound.bytes > 0) bytes.ratio = double(run.sessionBytes) / double(bound.bytes);
  bytes.pass = run.completed && bytes.ratio && *bytes.ratio <= 1.5;
  rows.push_back(bytes);
  if (!run.completed) notes.push_back("session did not reach \"ROOM NAME? .4q\" of the next room");
  VtScreen screen;
  screen.feed(run.sessionOutput);
  int differing = 0;
  for (int r = 1; r <= VtScreen::kRows; ++r) {
    for (int c = 1; c <= VtScreen::kColumns; ++c) differing += screen.cell(r, c) != bound.lastScreen[r - 1][c - 1];
  }
  notes.push_back("pty screen at the end of the session against the in-process grid: " +
                  (differing == 0 ? std::string("identical")
                                  : std::to_string(differing) + " cells differ") +
                  ", " + std::to_string(screen.unknownSequences()) + " sequences unknown to the model");
  notes.push_back("session flushes: pty " + std::to_string(run.perKeyBytes.size()) +
                  " frames (first screen + " + std::to_string(run.keys) + " keys), in process " +
                  std::to_string(bound.perFrame.size()) + " presents");
  // The frames that cost most over their bound, to say where bytes go.
  if (run.perKeyBytes.size() == bound.perFrame.size()) {
    std::vector<std::size_t> order(run.perKeyBytes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return run.perKeyBytes[a] - std::min(run.perKeyBytes[a], bound.perFrame[a]) >
             run.perKeyBytes[b] - std::min(run.perKeyBytes[b], bound.perFrame[b]);
    });
    std::string worst = "largest excess frames (frame: sent/bound):";
    for (std::size_t i = 0; i < std::min<std::size_t>(5, order.size()); ++i) {
      worst += " #" + std::to_string(order[i]) + ": " + std::to_string(run.perKeyBytes[order[i]]) +
               "/" + std::to_string(bound.perFrame[order[i]]);
    }
    notes.push_back(worst);
  }
}

void typingRows(const InteractiveResult& run, std::vector<ReportRow>& rows,
                std::vector<std::string>& notes) {
  if (run.typedCharacters == 0) {
    rows.push_back({"2 bytes per typed character", "not run", "-", std::nullopt, "<= 3", false});
    rows.push_back({"2 write calls per typed character", "not run", "-", std::nullopt, "1", false});
    return;
  }
  const double n = double(run.typedCharacters);
  const double bytes = double(run.typedBytes) / n;
  rows.push_back({"2 bytes per typed character", fixed(bytes, 2) + " B", "-", std::nullopt,
                  "<= 3", bytes <= 3.0});
  const double writes = double(run.typedWriteCalls) / n;
  rows.push_back({"2 write calls per typed character", fixed(writes, 2), "-", std::nullopt,
                  "1 each", run.typedKeysNotOneWrite == 0 && run.typedWriteCalls == run.typedCharacters});
  notes.push_back(std::to_string(run.typedCharacters) + " characters typed into the room name: " +
                  std::to_string(run.typedKeysOverThreeBytes) + " echoes over 3 bytes, " +
                  std::to_string(run.typedKeysNotOneWrite) + " keys not one write, " +
                  std::to_string(run.typedEchoTimeouts) + " echo timeouts; costliest echo " +
                  std::to_string(run.typedMaxBytes) + " B: " + printable(run.largestTypedFrame, 160));
}

void latencyRows(const LatencyResult& program, const LatencyResult& baseline,
                 std::vector<ReportRow>& rows, std::vector<std::string>& notes) {
  const double m = median(program.microseconds), mb = median(baseline.microseconds);
  const double p = percentile(program.microseconds, 99), pb = percentile(baseline.microseconds, 99);
  rows.push_back({"3 key-to-echo latency, median", fixed(m, 1) + " us", fixed(mb, 1) + " us raw echo",
                  mb > 0 ? std::optional(m / mb) : std::nullopt, "-", std::nullopt});
  const bool complete = program.timeouts == 0 && !program.microseconds.empty();
  rows.push_back({"3 key-to-echo latency, 99th pct", fixed(p, 1) + " us", fixed(pb, 1) + " us raw echo",
                  pb > 0 ? std::optional(p / pb) : std::nullopt, "<= 1.5",
                  complete && pb > 0 && p / pb <= 1.5});
  notes.push_back("latency keys, alternating between the program and the baseline: " + std::to_string(program.microseconds.size()) + " timed (" +
                  std::to_string(program.timeouts) + " without echo), baseline " +
                  std::to_string(baseline.microseconds.size()) + " (" +
                  std::to_string(baseline.timeouts) + " without echo)");
}

void batchRows(const BatchResult& batch, std::vector<ReportRow>& rows,
               std::vector<std::string>& notes) {
  const double ratio = batch.catSeconds > 0 ? batch.seconds / batch.catSeconds : 0;
  rows.push_back({"4 batch rooms per second",
                  fixed(double(batch.rooms) / batch.seconds, 0) + " rooms/s (" +
                      fixed(batch.seconds * 1000, 1) + " ms)",
                  "cat " + fixed(batch.catSeconds * 1000, 2) + " ms", ratio, "<= 20",
                  batch.endedAtEndOfInput && ratio <= 20});
  notes.push_back("batch: " + std::to_string(batch.rooms) + " rooms, " +
                  std::to_string(batch.inputBytes) + " B in, " + std::to_string(batch.outputBytes) +
                  " B out, " + (batch.endedAtEndOfInput ? "ended with \"Input past end of file\""
                                                         : "did NOT end with \"Input past end of file\"") +
                  "; user " + fixed(batch.userSeconds * 1000, 1) + " ms, system " +
                  fixed(batch.systemSeconds * 1000, 1) + " ms");
  if (batch.pipedIo) {
    notes.push_back("batch through a pipe, all input read: " + std::to_string(batch.pipedIo->readCalls) +
                    " read calls (" + fixed(double(batch.pipedIo->readCalls) / double(batch.inputBytes), 2) +
                    " per input byte), " + std::to_string(batch.pipedIo->writeCalls) + " write calls (" +
                    fixed(double(batch.pipedIo->writeCalls) / double(batch.rooms), 2) + " per room), VmHWM " +
                    (batch.pipedPeakKiB ? std::to_string(*batch.pipedPeakKiB) + " KiB" : "unknown"));
  }
}

void startupRows(const StartupResult& start, const InteractiveResult& run, const BatchResult& batch,
                 std::vector<ReportRow>& rows, std::vector<std::string>& notes) {
  const double s = median(start.programSeconds), t = median(start.trueSeconds);
  rows.push_back({"5 start-up to first question, median", fixed(s * 1000, 2) + " ms",
                  "/bin/true " + fixed(t * 1000, 2) + " ms", t > 0 ? std::optional(s / t) : std::nullopt,
                  "<= 3", start.timeouts == 0 && t > 0 && s / t <= 3});
  rows.push_back({"5 peak memory, interactive (ru_maxrss)", std::to_string(run.maxRssKiB) + " KiB",
                  "-", std::nullopt, "< 4096 KiB", run.maxRssKiB < kMemoryLimitKiB});
  rows.push_back({"5 peak memory, batch (ru_maxrss)", std::to_string(batch.maxRssKiB) + " KiB", "-",
                  std::nullopt, "< 4096 KiB", batch.maxRssKiB < kMemoryLimitKiB});
  notes.push_back("interactive VmHWM before the end: " +
                  (run.peakResidentKiB ? std::to_string(*run.peakResidentKiB) + " KiB" : "unknown") +
                  "; /bin/true started the same way reports ru_maxrss " +
                  std::to_string(start.trueMaxRssKiB) + " KiB");
}

}  // namespace

int run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <path of roomheat> [path of the echo baseline | --frames]\n", argv[0]);
    return 0;
  }
  const std::string binary = argv[1];
  const std::string echo = argc > 2 && argv[2][0] != '-' ? argv[2] : ROOMHEAT_ECHO_BASELINE;
  if (access(binary.c_str(), X_OK) != 0 || access(echo.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "roomheat_bench: cannot run %s or %s\n", binary.c_str(), echo.c_str());
    return 0;
  }
  if (argc > 2 && std::string(argv[2]) == "--frames") {
    // What the program sent for each flush of the reference session.
    const InteractiveResult session = runInteractive(binary, 0);
    const FrameBound bound = frameBoundFor(referenceAnswers());
    std::size_t at = 0;
    for (std::size_t i = 0; i < session.perKeyBytes.size(); ++i) {
      const std::size_t n = session.perKeyBytes[i];
      std::printf("frame %zu: %zu B (bound %zu): %s\n", i, n,
                  i < bound.perFrame.size() ? bound.perFrame[i] : 0,
                  printable(session.sessionOutput.substr(at, n), 4000).c_str());
      at += n;
    }
    return 0;
  }
  printMachine();
  std::printf("program: %s\n\n", binary.c_str());
  std::fflush(stdout);

  // Forked children start from this process's memory: measure start-up and
  // memory first, while it is small.
  const StartupResult start = measureStartup(binary, kStartupRuns);
  const InteractiveResult interactive = runInteractive(binary, kTypedCharacters);
  const FrameBound bound = frameBoundFor(referenceAnswers());
  const LatencyPair latency = measureLatency(binary, echo, kLatencyKeys, kClearEvery);
  const BatchResult batch = runBatch(binary, kBatchRooms);

  std::vector<ReportRow> rows;
  std::vector<std::string> notes;
  sessionRows(interactive, bound, rows, notes);
  typingRows(interactive, rows, notes);
  latencyRows(latency.program, latency.baseline, rows, notes);
  batchRows(batch, rows, notes);
  startupRows(start, interactive, batch, rows, notes);
  printReport(rows);
  std::printf("\n");
  for (const std::string& note : notes) std::printf("note: %s\n", note.c_str());
  return 0;
}

}  // namespace bench

int main(int argc, char** argv) {
  try {
    return bench::run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "roomheat_bench: %s\n", e.what());
    return 0;
  }
}
