// A long batch run: a hundred thousand rooms piped through the program with
// plain-text output. Every room's page comes out, the last room's figures are
// right, and the memory the program needs does not grow with the rooms. With
// --csv, which writes nothing until the run is complete, the memory grows by
// no more than the table's own text.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "support/example_answers.h"
#include "support/example_report.h"
#include "support/sanitized.h"
#include "support/scratch_folder.h"

namespace {

using roomheat::testing::kSanitized;

const std::string kHouse = roomheat::testing::answerText(roomheat::testing::exampleHouseAnswers());
// The KITCHEN room answered straight through, under a name of its own.
std::string roomAnswers(const std::string& name) {
  std::vector<std::string> room = roomheat::testing::kitchenRoomAnswers();
  room.front() = name;
  return roomheat::testing::answerText(room);
}
// The KITCHEN page's totals line, as the example report shows it.
const std::string kKitchenTotals =
    "\n" + roomheat::testing::exampleRoomTable("kitchen").back() + "\n";

struct BatchRun {
  long roomPages = 0;      // pages showing a finished room's totals line
  std::string tail;        // the last part of the output
  long peakKilobytes = 0;  // the program's peak resident memory
  int status = -1;
  long outputBytes = 0;
};

BatchRun runRooms(long rooms, const char* option = nullptr) {
  const int input = roomheat::testing::unnamedFile();
  std::string answers(kHouse);
  for (long i = 0; i < rooms; ++i) {
    answers += roomAnswers(i + 1 == rooms ? "KITCHEN" : "ROOM" + std::to_string(i));
    if (answers.size() > (1 << 20)) {
      EXPECT_EQ(write(input, answers.data(), answers.size()), static_cast<ssize_t>(answers.size()));
      answers.clear();
    }
  }
  EXPECT_EQ(write(input, answers.data(), answers.size()), static_cast<ssize_t>(answers.size()));
  lseek(input, 0, SEEK_SET);

  int out[2];
  EXPECT_EQ(pipe(out), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(input, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execl(ROOMHEAT_BINARY, ROOMHEAT_BINARY, option, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  close(input);

  BatchRun run;
  std::string window;  // what is read, less what has been counted
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    window.append(buffer, static_cast<std::size_t>(n));
    run.outputBytes += n;
    std::size_t at;
    while ((at = window.find(kKitchenTotals.substr(0, 19))) != std::string::npos &&
           at + kKitchenTotals.size() <= window.size()) {
      if (window.compare(at, kKitchenTotals.size(), kKitchenTotals) == 0) ++run.roomPages;
      window.erase(0, at + 1);
    }
    if (window.size() > (1 << 16)) window.erase(0, window.size() - 256);
    run.tail.append(buffer, static_cast<std::size_t>(n));
    if (run.tail.size() > (1 << 16)) run.tail.erase(0, run.tail.size() - (1 << 15));
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKilobytes = usage.ru_maxrss;
  return run;
}

TEST(Soak, HundredThousandRoomsLoseNothingAndNeedNoMoreMemory) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's own bookkeeping grows with the run";
  const BatchRun small = runRooms(1000);
  const BatchRun large = runRooms(100000);

  EXPECT_EQ(small.status, 0);
  EXPECT_EQ(large.status, 0);
  EXPECT_EQ(small.roomPages, 1000);
  EXPECT_EQ(large.roomPages, 100000);
  // The last page of a room is the KITCHEN's, then the summary counts them all.
  const std::size_t lastRoom = large.tail.rfind("    ROOM NAME            KITCHEN ");
  ASSERT_NE(lastRoom, std::string::npos);
  EXPECT_NE(large.tail.find(kKitchenTotals, lastRoom), std::string::npos);
  EXPECT_NE(large.tail.find("99000 EARLIER ROOMS NOT SHOWN"), std::string::npos);
  // A file that ends before a new room is complete: no error line.
  EXPECT_EQ(large.tail.find("Input past end of file"), std::string::npos);
  EXPECT_NE(large.tail.find("HOUSE TOTAL BTUH LOSS"), std::string::npos);

  // The peak of one run varies by a few hundred KiB from run to run (seen:
  // 2992 to 3364 KiB for the same input), whatever the number of rooms; a
  // room kept per room would add at least 10 MB here.
  EXPECT_LE(large.peakKilobytes, small.peakKilobytes + 1024)
      << "1000 rooms: " << small.peakKilobytes << " KiB, 100000 rooms: " << large.peakKilobytes
      << " KiB";
}

TEST(Soak, HundredThousandRoomsAsCsvHoldNoMoreThanTheirText) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's own bookkeeping grows with the run";
  const BatchRun small = runRooms(1000, "--csv");
  const BatchRun large = runRooms(100000, "--csv");
  EXPECT_EQ(small.status, 0);
  EXPECT_EQ(large.status, 0);
  EXPECT_NE(large.tail.find("\nKITCHEN,1210,840,420,1232,1400,1109,1283,7494,12.5,"),
            std::string::npos);
  // The table's text (its room lines) is what the run must keep; the same
  // run-to-run noise as above on top.
  const long textKilobytes = (large.outputBytes - small.outputBytes) / 1024;
  EXPECT_LE(large.peakKilobytes, small.peakKilobytes + textKilobytes + 1024)
      << "1000 rooms: " << small.peakKilobytes << " KiB, 100000 rooms: " << large.peakKilobytes
      << " KiB, the text of the 99000 more: " << textKilobytes << " KiB";
}

}  // namespace
