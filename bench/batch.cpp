// Measure 4: rooms piped in from a file, plain-text output to a file, against
// cat copying that output to /dev/null.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "measures.h"
#include "pty_child.h"
#include "reference_session.h"

namespace bench {

namespace {

struct TempFile {
  std::string path;
  TempFile() {
    char name[] = "/tmp/roomheat_bench_XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    path = name;
  }
  ~TempFile() { std::remove(path.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
};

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
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  wait4(pid, &status, 0, &usage);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::size_t fileSize(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

bool fileContains(const std::string& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return all.find(text) != std::string::npos;
}

}  // namespace

BatchResult runBatch(const std::string& binary, std::size_t rooms) {
  BatchResult result;
  result.rooms = rooms;
  TempFile input;
  TempFile output;
  result.inputBytes = writeBatchInput(input.path, rooms);

  rusage usage{};
  result.seconds = runRedirected({binary}, input.path, output.path, usage);
  result.maxRssKiB = usage.ru_maxrss;
  result.outputBytes = fileSize(output.path);
  result.endedAtEndOfInput = fileContains(output.path, "Input past end of file");

  std::vector<double> cat;
  for (int i = 0; i < 5; ++i) {
    rusage ignored{};
    cat.push_back(runRedirected({"/bin/cat", output.path}, "/dev/null", "/dev/null", ignored));
  }
  result.catSeconds = median(cat);
  return result;
}

}  // namespace bench
