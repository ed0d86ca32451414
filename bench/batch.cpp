// Measure 4: rooms piped in from a file, plain-text output to a file, against
// cat copying that output to /dev/null.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "measures.h"
#include "pty_child.h"
#include "reference_session.h"
#include "support/scratch_folder.h"

namespace bench {

namespace {

// The batch note in main.cpp spells out "median of 5 runs" as text, so a change here needs the
// same change there.
constexpr int kBatchRuns = 5;

// A file name in a scratch folder of its own, removed with it.
struct TempFile {
  // Members are initialised in the order they stand, and path asks folder for its file, so folder
  // must stay first.
  roomheat::testing::ScratchFolder folder{"bench"};
  std::string path = folder.file("data").string();
};

// Writes three opening answers and then the same set of answers for each room. Nothing in the
// input asks for an end: it simply stops after the last room, so the program meets end of file
// there. The size returned is the write position after the flush.
std::size_t writeBatchInput(const std::string& path, std::size_t rooms) {
  std::ofstream out(path, std::ios::binary);
  auto line = [&](const std::string& answer) { out << answer << kEnter; };
  line("180");
  line("600");
  line("70");
  for (std::size_t i = 0; i < rooms; ++i) {
    for (const std::string& answer : roomAnswers()) line(answer);
  }
  out.flush();
  return static_cast<std::size_t>(out.tellp());
}

// Runs the program with its streams redirected; returns seconds and usage.
double runRedirected(const std::vector<std::string>& argv, const std::string& input,
                     const std::string& output, rusage& usage) {
  // The clock starts before fork and stops after the child is reaped, so the time includes process
  // creation and exit as well as the work.
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child leaves with _exit so that it does not flush stdio buffers copied from the parent.
    if (in < 0 || out < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    std::vector<char*> args;
    // execv takes pointers to non-const char but does not change the strings. They belong to argv,
    // which lives until the new program replaces this one.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  // wait4 rather than waitpid, because it also fills in the usage of this one child.
  wait4(pid, &status, 0, &usage);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::size_t fileSize(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

bool fileContains(const std::string& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  // The parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return all.find(text) != std::string::npos;
}

// Feeds the input through a pipe and, once the program waits for more, reads
// its counters before closing the pipe.
void inspectPipedRun(const std::string& binary, const std::string& input, const std::string& output,
                     BatchResult& result) {
  int fds[2];
  if (pipe(fds) != 0) return;
  const pid_t pid = fork();
  if (pid < 0) return;
  if (pid == 0) {
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fds[0], STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    close(fds[0]);
    // The child must give up its copy of the write end. While it held one, its own standard input
    // would never reach end of file.
    close(fds[1]);
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[0]);
  std::ifstream in(input, std::ios::binary);
  char buffer[16384];
  // The last block is usually short, which makes read report failure although bytes arrived;
  // gcount catches them. 40000 bytes come as 16384, 16384 and 7232.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const char* p = buffer;
    std::size_t left = static_cast<std::size_t>(in.gcount());
    while (left > 0) {
      // A pipe may take fewer bytes than offered, so the rest is offered again from where the
      // write stopped.
      const ssize_t n = write(fds[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  // Wait until it has read everything and sits waiting for more.
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
  std::optional<IoCounters> last;
  while (Clock::now() < deadline) {
    usleep(20000);
    std::optional<IoCounters> now = ioCounters(pid);
    // Two samples in a row must show the same number of reads, so the first pass can never count
    // as stable.
    const bool stable = now && last && now->readCalls == last->readCalls;
    last = now;
    if (stable && waitingForInput(pid)) break;
  }
  result.pipedIo = ioCounters(pid);
  result.pipedPeakKiB = peakResidentKiB(pid);
  // Closing the last write end gives the program its end of file. Without it the waitpid below
  // would wait for a program that is itself waiting for input.
  close(fds[1]);
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace

BatchResult runBatch(const std::string& binary, std::size_t rooms) {
  BatchResult result;
  result.rooms = rooms;
  TempFile input;
  TempFile output;
  result.inputBytes = writeBatchInput(input.path, rooms);

  // The median of a few runs: one run moves with whatever else the machine does.
  std::vector<double> runs;
  for (int i = 0; i < kBatchRuns; ++i) {
    rusage usage{};
    runs.push_back(runRedirected({binary}, input.path, output.path, usage));
    result.maxRssKiB = std::max(result.maxRssKiB, usage.ru_maxrss);
    // Keeps the processor times of the fastest run so far. Runs of 0.52, 0.49 and 0.50 s leave
    // those of the second, so they belong with fastestSeconds and not with the median.
    if (runs.back() == *std::min_element(runs.begin(), runs.end())) {
      result.userSeconds = double(usage.ru_utime.tv_sec) + usage.ru_utime.tv_usec / 1e6;
      result.systemSeconds = double(usage.ru_stime.tv_sec) + usage.ru_stime.tv_usec / 1e6;
    }
  }
  result.seconds = median(runs);
  result.fastestSeconds = *std::min_element(runs.begin(), runs.end());
  result.outputBytes = fileSize(output.path);
  result.endedComplete = fileContains(output.path, "HOUSE TOTAL BTUH LOSS");

  std::vector<double> cat;
  for (int i = 0; i < 11; ++i) {
    rusage ignored{};
    cat.push_back(runRedirected({"/bin/cat", output.path}, "/dev/null", "/dev/null", ignored));
  }
  result.catSeconds = median(cat);
  // Comes last because it truncates and rewrites the output file, which the size, the text search
  // and cat have used by now.
  inspectPipedRun(binary, input.path, output.path, result);
  return result;
}

}  // namespace bench
