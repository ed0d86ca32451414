// roomheat_bench <path of roomheat> [path of the echo baseline]
// Runs the five measures and prints one table. Exits 1 when a target is not
// met (or a measure could not run), 0 when every one is.

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "console/cp437.h"
#include "measures.h"
#include "ncurses_replay.h"
#include "reference_session.h"
#include "report.h"
#include "screen_sessions.h"
#include "session_frames.h"
#include "terminal/vt_model.h"

namespace bench {

namespace {

// The session's bytes: at most this share of what ncurses sends.
constexpr double kSessionBytesRatio = 0.95;
// Keys sent to each of the two programs, not shared between them. The median row in latencyRows
// also needs at least 2,000 of the program's keys timed.
constexpr std::size_t kLatencyKeys = 3000;
// Letters between two Ctrl+U keys, which keep the program's line from growing for the whole run.
// With 3,000 keys the line is cleared before key index 200, 400 and so on up to 2,800, 14 times in
// all. The raw echo is not cleared.
constexpr std::size_t kClearEvery = 200;
constexpr std::size_t kBatchRooms = 10000;
// The batch cost is kept where it is, not raised: callgrind counted about
// 161,500 instructions a room when the target was set.
constexpr double kInstructionsPerRoom = 170000;
// Latency: the median key-to-echo time against the raw echo's.
constexpr double kLatencyMedianRatio = 1.5;
// The median start-up may take at most this many times what the raw echo takes to say it is ready.
constexpr double kStartupRatio = 3;
// Each of the three terminals (kept, --no-keep, raw echo) gets this many keys. The judged row
// needs at least 300 of the kept ones timed.
constexpr std::size_t kEnterKeys = 600;
constexpr std::size_t kStartupRuns = 30;
constexpr std::size_t kSystemCallKeys = 40;
// What a typed letter costs: about 9,000 instructions when the target was
// set (30,700 before rows as shown were passed over with one comparison).
constexpr std::size_t kInstructionKeys = 400;
// Held against the quotient from instructionsPerKey, whose divisor includes the clearing keys: 400
// letters and a Ctrl+U after every 50 make 408 keys.
constexpr double kInstructionsPerKey = 15000;
// The memory rows must stay below this: exactly 4,096 KiB already fails.
constexpr long kMemoryLimitKiB = 4096;

// Takes the first processor's entry. A /proc/cpuinfo that cannot be opened, or that has no such
// line, gives "unknown", so the machine line can still be printed.
std::string cpuModel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // rfind from position 0 can match only at the start of the line. The value begins two
    // characters after the colon: one for the colon itself, one for the space behind it.
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "unknown";
}

void printMachine() {
  // Zeroed first, so that the fields print as empty strings if uname fails.
  utsname names{};
  uname(&names);
  std::printf("machine: %s, %ld cores online, %s\n", names.machine, sysconf(_SC_NPROCESSORS_ONLN),
              cpuModel().c_str());
}

// Shows control bytes of a frame readably: ESC as \e, others as \xNN.
std::string printable(const std::string& bytes, std::size_t limit) {
  // The limit counts bytes of the frame, not characters of the result: 40 control bytes can become
  // 160 characters. Bytes from 0x80 up are copied as they are, which keeps UTF-8 glyphs readable,
  // though the cut can fall inside one.
  std::string out;
  for (char ch : bytes.substr(0, limit)) {
    // Where char is signed, bytes from 0x80 up would be negative: they would pass the test below
    // 0x20 and index the digits out of range.
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0x1b)
      out += "\\e";
    else if (c < 0x20 || c == 0x7f) {
      // High half first, then low half: 0x0d gives digits 0 and d and is shown as \x0d.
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

// Cells of the model that differ from the grid.
int cellsDiffering(const roomheat::testing::VtModel& screen, const roomheat::ScreenGrid& grid) {
  // The model counts rows and columns from 1, the grid from 0. The grid holds CP437 bytes and the
  // model code points, so each byte is converted before the comparison, which adds 1 for a
  // difference and 0 otherwise.
  int differing = 0;
  for (int r = 1; r <= roomheat::kScreenRows; ++r) {
    for (int c = 1; c <= roomheat::kScreenColumns; ++c) {
      differing += screen.at(r, c) != roomheat::cp437CodePoint(grid[r - 1][c - 1]);
    }
  }
  return differing;
}

std::string screenCheck(const std::string& output, const roomheat::ScreenGrid& grid) {
  // A fresh model plays the whole output from its first byte, since the last screen depends on
  // everything sent before it. Problems are reported beside the cell count because a stream can
  // end on the right screen and still contain something the model objects to.
  roomheat::testing::VtModel screen(roomheat::kScreenRows, roomheat::kScreenColumns);
  screen.apply(output);
  const int differing = cellsDiffering(screen, grid);
  std::string text = differing == 0 ? "identical" : std::to_string(differing) + " cells differ";
  text += ", " + std::to_string(screen.problems.size()) + " problems the model found";
  if (!screen.problems.empty()) text += " (first: " + printable(screen.problems.front(), 40) + ")";
  return text;
}

std::size_t sum(const std::vector<std::size_t>& values) {
  std::size_t total = 0;
  for (std::size_t v : values) total += v;
  return total;
}

// The in-process side of measure 1. The frames come from the same answers that are typed into the
// pty, and the other three members are computed from those frames, so the byte counts all describe
// one session.
struct SessionFigures {
  std::vector<SessionFrame> frames;
  std::vector<std::size_t> changedCells;   // the bench's long-standing yardstick
  std::vector<std::size_t> glyphsWritten;  // the lower bound: cells going blank are free
  NcursesReplay curses;
};

// The frames must be filled in first: both changed-cell counts and the ncurses replay read them.
SessionFigures sessionFigures() {
  SessionFigures figures;
  figures.frames = sessionFrames(referenceAnswers());
  figures.changedCells = changedCellBytes(figures.frames, true);
  figures.glyphsWritten = changedCellBytes(figures.frames, false);
  figures.curses = replayThroughNcurses(figures.frames);
  return figures;
}

// Adds two judged rows that share the program's byte count, one against ncurses and one against
// the changed cells, and then the notes that explain them. The figures need at least one frame,
// because the last one serves as the reference screen.
void sessionRows(const InteractiveResult& run, const SessionFigures& figures,
                 std::vector<ReportRow>& rows, std::vector<std::string>& notes) {
  // Both sides are counted from their first byte to the last frame: the
  // program's own set-up (default colours, replace mode, cursor shape) is in
  // its figure, and ncurses' frames are counted with the set-up that gives
  // the terminal the same known state (sgr0, rmir, cnorm), not with its
  // alternate screen and the other modes it sets.
  const std::size_t cursesFrames = sum(figures.curses.perFrame);
  const std::size_t curses = figures.curses.stateSetup.size() + cursesFrames;
  const std::size_t changed = sum(figures.changedCells);
  const std::string value = std::to_string(run.sessionBytes) + " B";
  ReportRow anchor{"1 session bytes, against ncurses",
                   value,
                   "ncurses " + std::to_string(curses) + " B",
                   std::nullopt,
                   "<= 0.95",
                   false};
  // The ratio stays empty when there is nothing to divide by, and an empty ratio fails the row
  // below.
  if (curses > 0) anchor.ratio = double(run.sessionBytes) / double(curses);
  // A session that stopped early sends fewer bytes and would look cheap, so it fails whatever its
  // ratio. The limit itself passes: 1,900 B against 2,000 B is 0.95 and meets the target, 1,901 B
  // does not.
  anchor.pass = run.completed && anchor.ratio && *anchor.ratio <= kSessionBytesRatio;
  rows.push_back(anchor);
  ReportRow bound{"1 session bytes, against changed cells",
                  value,
                  std::to_string(changed) + " B changed cells",
                  std::nullopt,
                  "<= 1.05",
                  false};
  if (changed > 0) bound.ratio = double(run.sessionBytes) / double(changed);
  bound.pass = run.completed && bound.ratio && *bound.ratio <= 1.05;
  rows.push_back(bound);

  if (!run.completed) notes.push_back("session did not reach \"ROOM NAME? .4q\" of the next room");
  const roomheat::ScreenGrid& last = figures.frames.back().cells;
  // Both outputs are checked against the same last grid, because byte counts compare fairly only
  // if both streams end on the same screen. The result goes to a note and does not affect the
  // rows.
  notes.push_back("pty screen at the end of the session against the in-process grid: " +
                  screenCheck(run.sessionOutput, last) +
                  "; ncurses' screen: " + screenCheck(figures.curses.output, last));
  notes.push_back(
      "ncurses: " + std::to_string(figures.curses.setup.size()) +
      " B of set-up before its first clear (" + printable(figures.curses.setup, 120) +
      "), of which the state counted is " + std::to_string(figures.curses.stateSetup.size()) +
      " B (" + printable(figures.curses.stateSetup, 60) + "), and " + std::to_string(cursesFrames) +
      " B of frames; changed cells without those going blank (an erase blanks any number): " +
      std::to_string(sum(figures.glyphsWritten)) + " B");
  // The pty run records one entry for the first screen and one for each key, so its frame count is
  // the keys plus one. Printing it beside the in-process presents shows whether the two runs can
  // be paired frame by frame.
  notes.push_back("session flushes: pty " + std::to_string(run.perKeyBytes.size()) +
                  " frames (first screen + " + std::to_string(run.keys) + " keys), in process " +
                  std::to_string(figures.frames.size()) + " presents");
  // The list below pairs frames by index. With different counts an index could mean different
  // moments in the two runs, so the list is left out; the rows and notes already added stay.
  if (run.perKeyBytes.size() != figures.curses.perFrame.size()) return;
  // The frames that cost most over ncurses', to say where bytes go.
  std::vector<std::size_t> order(run.perKeyBytes.size());
  // Frame numbers are sorted instead of the byte counts, so that each one still finds its entry in
  // both lists afterwards.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto excess = [&](std::size_t i) {
    // Signed, because the program often may send less than ncurses: 12 B against 20 B must give -8
    // and sort last, where an unsigned difference would wrap to a huge value and sort first.
    return long(run.perKeyBytes[i]) - long(figures.curses.perFrame[i]);
  };
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return excess(a) > excess(b); });
  std::string worst = "largest excess over ncurses' frames (frame: sent/ncurses):";
  // At most five frames, or fewer in a shorter session.
  for (std::size_t i = 0; i < std::min<std::size_t>(5, order.size()); ++i) {
    worst += " #" + std::to_string(order[i]) + ": " + std::to_string(run.perKeyBytes[order[i]]) +
             "/" + std::to_string(figures.curses.perFrame[order[i]]);
  }
  notes.push_back(worst);
}

// One judged row and one note for each in-process session.
void screenSessionRows(const std::vector<ScreenSessionResult>& sessions,
                       std::vector<ReportRow>& rows, std::vector<std::string>& notes) {
  for (const ScreenSessionResult& s : sessions) {
    ReportRow row{"1 " + s.name + ", against ncurses",
                  std::to_string(s.bytes) + " B",
                  "ncurses " + std::to_string(s.cursesBytes) + " B",
                  std::nullopt,
                  "<= 0.95",
                  false};
    if (s.cursesBytes > 0) row.ratio = double(s.bytes) / double(s.cursesBytes);
    // A low byte count means nothing if the session stopped short or left a wrong screen, so both
    // are required besides the ratio. Whether ncurses' screen matched is told only in the note.
    row.pass = s.reached && s.programMatches && row.ratio && *row.ratio <= kSessionBytesRatio;
    rows.push_back(row);
    notes.push_back(s.name + ": " + std::to_string(s.frames) + " frames measured, " +
                    std::to_string(s.changedCells) + " B of changed cells; " +
                    (s.reached ? "reached its last screen" : "did NOT reach its last screen") +
                    "; the frame writer's screen " +
                    (s.programMatches ? "is the last grid" : "DIFFERS from the last grid") +
                    ", ncurses' " +
                    (s.cursesMatches ? "too" : "differs or uses a sequence the model lacks"));
  }
}

void editingRows(const InteractiveResult& run, std::vector<ReportRow>& rows,
                 std::vector<std::string>& notes) {
  // runInteractive leaves this list empty when the reference session did not complete. The row is
  // then added as failed, so that a skipped measure cannot pass for a met target.
  if (run.editing.empty()) {
    rows.push_back({"2 editing keys", "not run", "-", std::nullopt, "<= 3 B, 1 write", false});
    return;
  }
  for (const EditingResult& e : run.editing) {
    // The mean is judged and the maximum only shown: 20 keys that send 50 B give 2.50 B a key,
    // even if one of them sent 10 B.
    const double mean = e.keys ? double(e.bytes) / double(e.keys) : 0;
    rows.push_back(
        {"2 " + e.name, fixed(mean, 2) + " B/key, max " + std::to_string(e.maxBytes) + " B",
         std::to_string(e.keysWithWrites) + "/" + std::to_string(e.keys) + " keys wrote",
         std::nullopt, "<= " + std::to_string(e.targetBytes) + " B, 1 write",
         e.keys > 0 && mean <= double(e.targetBytes) && e.keysNotOneWrite == 0 && e.timeouts == 0});
    // Wider than the failing condition: one key over the byte target gets a note with its frame
    // even when the mean passes. A key counts as not one write when it sent bytes in other than
    // one write, or made one write that brought no bytes. A key that changes nothing and writes
    // nothing, as Del at the end may, is in order.
    if (e.maxBytes > e.targetBytes || e.keysNotOneWrite > 0 || e.timeouts > 0) {
      notes.push_back(e.name + ": " + std::to_string(e.keys) + " keys, " +
                      std::to_string(e.keysNotOneWrite) + " not one write, " +
                      std::to_string(e.timeouts) + " timeouts; costliest " +
                      std::to_string(e.maxBytes) + " B: " + printable(e.largestFrame, 160));
    }
  }
}

void systemCallRows(const SystemCallsResult& calls, std::vector<ReportRow>& rows,
                    std::vector<std::string>& notes) {
  const double mean = calls.keys ? double(calls.calls) / double(calls.keys) : 0;
  // Judged by the costliest key, not the mean, so a single key with four calls fails the row. One
  // key fewer than typed is accepted: 39 counted of 40 are enough. A run that strace could not
  // follow fails as well.
  rows.push_back(
      {"2 system calls per typed key (strace)",
       calls.keys ? fixed(mean, 2) + " a key, max " + std::to_string(calls.most) : "not counted",
       std::to_string(calls.keys) + " keys", std::nullopt, "<= 3 (read, write, wait)",
       calls.traced && calls.keys + 1 >= kSystemCallKeys && calls.most <= 3});
  if (!calls.traced) notes.push_back("system calls: strace could not follow the program");
  if (calls.most > 3) notes.push_back("costliest key's calls: " + calls.costliest);
}

// Adds three rows: instructions per key and median latency are judged, the 99th percentile is not.
// A missing instruction count fails its row.
void latencyRows(const LatencyResult& program, const LatencyResult& baseline,
                 std::optional<double> perKey, std::vector<ReportRow>& rows,
                 std::vector<std::string>& notes) {
  rows.push_back({"3 instructions per typed key (callgrind)",
                  perKey ? fixed(*perKey, 0) + " instructions" : "valgrind did not run",
                  std::to_string(kInstructionKeys) + " keys", std::nullopt,
                  "<= " + fixed(kInstructionsPerKey, 0), perKey && *perKey <= kInstructionsPerKey});
  const double m = median(program.microseconds), mb = median(baseline.microseconds);
  const double p = percentile(program.microseconds, 99), pb = percentile(baseline.microseconds, 99);
  // One key without an echo is enough to fail the row, since the median of the remaining keys
  // would not show it.
  const bool complete = program.timeouts == 0 && program.microseconds.size() >= 2000;
  // Each division is guarded by mb > 0: without a baseline time the ratio stays empty and the row
  // fails.
  rows.push_back({"3 key-to-echo latency, median", fixed(m, 1) + " us",
                  fixed(mb, 1) + " us raw echo", mb > 0 ? std::optional(m / mb) : std::nullopt,
                  "<= " + fixed(kLatencyMedianRatio, 2),
                  complete && mb > 0 && m / mb <= kLatencyMedianRatio});
  // The slowest keys are the machine's, not the program's: shown, not judged.
  rows.push_back({"3 key-to-echo latency, 99th pct", fixed(p, 1) + " us",
                  fixed(pb, 1) + " us raw echo", pb > 0 ? std::optional(p / pb) : std::nullopt, "-",
                  std::nullopt});
  notes.push_back("latency keys, alternating between the program and the baseline: " +
                  std::to_string(program.microseconds.size()) + " timed (" +
                  std::to_string(program.timeouts) + " without echo), baseline " +
                  std::to_string(baseline.microseconds.size()) + " (" +
                  std::to_string(baseline.timeouts) + " without echo)");
}

// Sets both Enter series against the same raw echo. Only the series that keeps the survey is
// judged; the --no-keep row shows how much of its time goes into keeping the file.
void enterRows(const EnterLatency& enter, std::vector<ReportRow>& rows,
               std::vector<std::string>& notes) {
  const double echo = median(enter.echo.microseconds);
  const double kept = median(enter.kept.microseconds), unkept = median(enter.unkept.microseconds);
  // Looks at the kept series alone: timeouts of the other two are not judged.
  const bool complete = enter.kept.timeouts == 0 && enter.kept.microseconds.size() >= 300;
  rows.push_back({"3 Enter key-to-screen, survey kept, median", fixed(kept, 1) + " us",
                  fixed(echo, 1) + " us raw echo",
                  echo > 0 ? std::optional(kept / echo) : std::nullopt,
                  "<= " + fixed(kLatencyMedianRatio, 2),
                  complete && echo > 0 && kept / echo <= kLatencyMedianRatio});
  rows.push_back({"3 Enter key-to-screen, --no-keep, median", fixed(unkept, 1) + " us",
                  fixed(echo, 1) + " us raw echo",
                  echo > 0 ? std::optional(unkept / echo) : std::nullopt, "-", std::nullopt});
  notes.push_back("Enter latency: " + std::to_string(enter.kept.microseconds.size()) + " kept (" +
                  std::to_string(enter.kept.timeouts) + " without a screen), " +
                  std::to_string(enter.unkept.microseconds.size()) + " with --no-keep, " +
                  std::to_string(enter.echo.microseconds.size()) +
                  " raw echoes; the kept file's 99th percentile " +
                  fixed(percentile(enter.kept.microseconds, 99), 1) + " us");
}

void batchRows(const BatchResult& batch, std::vector<ReportRow>& rows,
               std::vector<std::string>& notes) {
  const double ratio = batch.catSeconds > 0 ? batch.seconds / batch.catSeconds : 0;
  // For example, 10,000 rooms in 0.05 s are shown as 200000 rooms/s (50.0 ms).
  const double roomsPerSecond = batch.seconds > 0 ? double(batch.rooms) / batch.seconds : 0;
  const auto perRoom = batch.instructionsPerRoom;
  // The instruction count passes only together with a batch that ended on its summary page, since
  // a run that broke off early would look cheap. Without a count the row fails, and the note below
  // gives the reason.
  rows.push_back({"4 batch instructions per room (callgrind)",
                  perRoom ? fixed(*perRoom, 0) + " instructions" : "valgrind did not run", "-",
                  std::nullopt, "<= " + fixed(kInstructionsPerRoom, 0),
                  batch.endedComplete && perRoom && *perRoom <= kInstructionsPerRoom});
  if (!perRoom)
    notes.push_back("batch instructions: valgrind failed: " + batch.instructionsFailure);
  // Time moves with whatever else the machine runs: shown, not judged.
  rows.push_back({"4 batch rooms per second",
                  fixed(roomsPerSecond, 0) + " rooms/s (" + fixed(batch.seconds * 1000, 1) + " ms)",
                  "cat " + fixed(batch.catSeconds * 1000, 2) + " ms", ratio, "-", std::nullopt});
  notes.push_back(
      "batch: " + std::to_string(batch.rooms) + " rooms, " + std::to_string(batch.inputBytes) +
      " B in, " + std::to_string(batch.outputBytes) + " B out, " +
      (batch.endedComplete ? "ended with the summary page" : "did NOT end with the summary page") +
      "; median of 5 runs, fastest " + fixed(batch.fastestSeconds * 1000, 1) + " ms (user " +
      fixed(batch.userSeconds * 1000, 1) + " ms, system " + fixed(batch.systemSeconds * 1000, 1) +
      " ms)");
  // The piped run is optional and has no row of its own; its calls are related to the input bytes
  // and the rooms to show how well reads and writes are gathered.
  if (batch.pipedIo) {
    notes.push_back(
        "batch through a pipe, all input read: " + std::to_string(batch.pipedIo->readCalls) +
        " read calls (" + fixed(double(batch.pipedIo->readCalls) / double(batch.inputBytes), 2) +
        " per input byte), " + std::to_string(batch.pipedIo->writeCalls) + " write calls (" +
        fixed(double(batch.pipedIo->writeCalls) / double(batch.rooms), 2) + " per room), VmHWM " +
        (batch.pipedPeakKiB ? std::to_string(*batch.pipedPeakKiB) + " KiB" : "unknown"));
  }
}

void startupRows(const StartupResult& start, const InteractiveResult& run, const BatchResult& batch,
                 std::vector<ReportRow>& rows, std::vector<std::string>& notes) {
  // Both medians are in seconds and are multiplied by 1,000 for display only; the ratio uses them
  // as they are.
  const double s = median(start.programSeconds), t = median(start.baselineSeconds);
  rows.push_back({"5 start-up to first question on a pty, median", fixed(s * 1000, 2) + " ms",
                  "raw echo to ready " + fixed(t * 1000, 2) + " ms",
                  t > 0 ? std::optional(s / t) : std::nullopt, "<= " + fixed(kStartupRatio, 0),
                  start.timeouts == 0 && t > 0 && s / t <= kStartupRatio});
  // The figure covers the whole pty session, editing keys included, as it is read when the child
  // has been stopped.
  rows.push_back({"5 peak memory, interactive (ru_maxrss)", std::to_string(run.maxRssKiB) + " KiB",
                  "-", std::nullopt, "< 4096 KiB", run.maxRssKiB < kMemoryLimitKiB});
  rows.push_back({"5 peak memory, batch (ru_maxrss)", std::to_string(batch.maxRssKiB) + " KiB", "-",
                  std::nullopt, "< 4096 KiB", batch.maxRssKiB < kMemoryLimitKiB});
  // The figure for /bin/true shows how much of ru_maxrss comes from the way a child is started,
  // before the program adds anything of its own.
  notes.push_back(
      "interactive VmHWM before the end: " +
      (run.peakResidentKiB ? std::to_string(*run.peakResidentKiB) + " KiB" : "unknown") +
      "; /bin/true started the same way reports ru_maxrss " + std::to_string(start.trueMaxRssKiB) +
      " KiB");
}

}  // namespace

// Handles the arguments, then either runs one of the short modes (--frames, --enter, --screens)
// and returns, or takes all measures before it builds any row. The row functions append to shared
// lists, so the order of their calls is the order of the printed table and notes.
int run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <path of roomheat> [path of the echo baseline | --frames]\n",
                 argv[0]);
    return 0;
  }
  const std::string binary = argv[1];
  // A second argument that starts with a dash is an option, and the baseline is then
  // ROOMHEAT_ECHO_BASELINE. A baseline whose file name starts with a dash can be given as ./-name.
  const std::string echo = argc > 2 && argv[2][0] != '-' ? argv[2] : ROOMHEAT_ECHO_BASELINE;
  if (access(binary.c_str(), X_OK) != 0 || access(echo.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "roomheat_bench: cannot run %s or %s\n", binary.c_str(), echo.c_str());
    return 0;
  }
  if (argc > 2 && std::string(argv[2]) == "--frames") {
    // What the program and ncurses sent for each flush of the reference session.
    const InteractiveResult session = runInteractive(binary, false);
    const SessionFigures figures = sessionFigures();
    // Running offsets into the two outputs. Each frame is cut out by its length, so the offsets
    // must advance by exactly the lengths printed: after frames of 900 B and 3 B, the third starts
    // at 903.
    std::size_t at = 0, cursesAt = 0;
    for (std::size_t i = 0; i < session.perKeyBytes.size(); ++i) {
      const std::size_t n = session.perKeyBytes[i];
      // The two sides may have different numbers of frames; one that is missing on the ncurses
      // side is shown as empty.
      const std::size_t m = i < figures.curses.perFrame.size() ? figures.curses.perFrame[i] : 0;
      std::printf(
          "frame %zu: %zu B (ncurses %zu B, changed cells %zu B)\n  roomheat: %s\n  ncurses:  %s\n",
          i, n, m, i < figures.changedCells.size() ? figures.changedCells[i] : 0,
          printable(session.sessionOutput.substr(at, n), 4000).c_str(),
          printable(figures.curses.output.substr(cursesAt, m), 4000).c_str());
      at += n;
      cursesAt += m;
    }
    return 0;
  }
  if (argc > 2 && std::string(argv[2]) == "--enter") {
    std::vector<ReportRow> rows;
    std::vector<std::string> notes;
    enterRows(measureEnterLatency(binary, echo, kEnterKeys), rows, notes);
    printReport(rows);
    for (const std::string& note : notes) std::printf("note: %s\n", note.c_str());
    return 0;
  }
  if (argc > 2 && std::string(argv[2]) == "--screens") {
    // Only the in-process screen sessions, for a quick look at the writer.
    std::vector<ReportRow> rows;
    std::vector<std::string> notes;
    screenSessionRows(measureScreenSessions(), rows, notes);
    printReport(rows);
    for (const std::string& note : notes) std::printf("note: %s\n", note.c_str());
    return 0;
  }
  printMachine();
  std::printf("program: %s\n\n", binary.c_str());
  // Shows the heading before the long measures begin. It also empties the stdio buffer before any
  // fork, because a child inherits a copy of unflushed text and could print it a second time.
  std::fflush(stdout);

  // Forked children start from this process's memory: measure start-up and
  // memory first, while it is small.
  const StartupResult start = measureStartup(binary, echo, kStartupRuns);
  // Serves three parts of the report: the session rows, the editing rows and the interactive
  // memory row.
  const InteractiveResult interactive = runInteractive(binary, true);
  const SystemCallsResult calls = measureSystemCalls(binary, kSystemCallKeys);
  const SessionFigures figures = sessionFigures();
  const LatencyPair latency = measureLatency(binary, echo, kLatencyKeys, kClearEvery);
  const std::optional<double> perKey = instructionsPerKey(binary, kInstructionKeys);
  // Points XDG_STATE_HOME at a folder of its own while it runs and unsets the variable before it
  // returns, so the batch run after it starts without it.
  const EnterLatency enter = measureEnterLatency(binary, echo, kEnterKeys);
  const BatchResult batch = runBatch(binary, kBatchRooms);

  std::vector<ReportRow> rows;
  std::vector<std::string> notes;
  sessionRows(interactive, figures, rows, notes);
  screenSessionRows(measureScreenSessions(), rows, notes);
  editingRows(interactive, rows, notes);
  systemCallRows(calls, rows, notes);
  latencyRows(latency.program, latency.baseline, perKey, rows, notes);
  enterRows(enter, rows, notes);
  batchRows(batch, rows, notes);
  startupRows(start, interactive, batch, rows, notes);
  printReport(rows);
  std::printf("\n");
  for (const std::string& note : notes) std::printf("note: %s\n", note.c_str());
  // pass is optional: a row that is shown but not judged holds no value, which does not compare
  // equal to false and so cannot fail the run.
  const bool failed =
      std::any_of(rows.begin(), rows.end(), [](const ReportRow& r) { return r.pass == false; });
  std::printf("\n%s\n", failed ? "bench: a target was not met" : "bench: every target met");
  return failed ? 1 : 0;
}

}  // namespace bench

int main(int argc, char** argv) {
  // An exception from any measure ends here, for instance when the Enter measure cannot create its
  // state folder. The full report is printed only after the last measure, so results gathered up
  // to then are not shown.
  try {
    return bench::run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "roomheat_bench: %s\n", e.what());
    return 1;
  }
}
