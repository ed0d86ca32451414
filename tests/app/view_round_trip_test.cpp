// --edit's view round trip, whatever the file's bytes: a file, made into the
// view and read back into a file, reads as the same answers as the file
// itself (the answers that stand, each with its question and room, and the
// same refusal). Files are the example answers with random bytes put in,
// escape bytes and line ends among them, from a fixed seed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/answer_review.h"
#include "app/edit_files.h"
#include "app/edit_view.h"
#include "support/example_answers.h"
#include "terminal/fd_writer.h"

namespace roomheat {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

int fdOf(const File& file) { return ::fileno(file.get()); }

std::string contentsOf(int fd) {
  std::string text;
  char block[4096];
  for (off_t at = 0;;) {
    const std::size_t got = readBlockAt(fd, block, sizeof block, at);
    if (got == 0) return text;
    text.append(block, got);
    at += static_cast<off_t>(got);
  }
}

// The refusal: the refused line and why, without the line number (the view
// gives back a file without the superseded lines) and without the question
// (a room in progress backed out below its name stands as not begun, so
// that a line refused at the empty prompt there is refused at ROOM NAME).
std::string refusedLineAndReason(const std::optional<std::string>& failure) {
  if (!failure) return "(none)";
  const std::size_t line = failure->find(": \"");
  const std::size_t question = failure->find("\" refused at ");
  const std::size_t reason = failure->rfind(": ");
  if (line == std::string::npos || question == std::string::npos || reason < question)
    return *failure;
  return failure->substr(line, question + 1 - line) + failure->substr(reason);
}

// What the survey reads in a file: its answers that stand and its refusal.
struct Read {
  std::vector<LabelledAnswer> answers;
  std::string failure;
};

Read readOf(const std::string& text) {
  const AnswerReview review = reviewAnswers(text, "f", {}, false);
  return {review.answers, refusedLineAndReason(review.failure)};
}

// The file the view of `text` gives back, unedited.
std::string throughTheView(const std::string& text) {
  const File file(std::tmpfile()), view(std::tmpfile()), copy(std::tmpfile()),
      back(std::tmpfile());
  EXPECT_TRUE(file && view && copy && back);
  EXPECT_TRUE(writeAll(fdOf(file), text));
  EXPECT_EQ(writeEditView(fdOf(file), "f", fdOf(view), fdOf(copy)), "");
  EXPECT_EQ(answersOfViewInto(fdOf(view), fdOf(back)), "");
  return contentsOf(fdOf(back));
}

// Bytes that a terminal's keys are made of, and those that join or split
// the lines of a file as keys. (Not the break key's byte: a file that the
// break ends at its room's last question reads otherwise than the same
// answers without it, which end the room there.)
const std::vector<std::string> kPieces = {
    "\x1b",   "\x1b\n", "\x1b[",  "\x1bO",  "\x1b[A", "\x1bOP", "\r",   "\n",   "\r\n", "\b",
    "\x7f",   "\t",     "*",      "#",      "\\",     ",",      "\"",   " ",    "0",    "7",
    ".",      "+",      "x",      "\xc3\xbc", "\x81", "\xe2\x8c\x82", "\x15", "\x01", "\x9b"};

std::string mutated(std::string text, std::mt19937& random) {
  std::uniform_int_distribution<int> count(1, 6);
  std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
  for (int n = count(random); n > 0; --n) {
    std::uniform_int_distribution<std::size_t> at(0, text.size());
    const std::size_t where = at(random);
    if (random() % 4 == 0 && where < text.size()) {
      text.erase(where, 1);
    } else {
      text.insert(where, kPieces[piece(random)]);
    }
  }
  return text;
}

bool sameAnswers(const std::vector<LabelledAnswer>& a, const std::vector<LabelledAnswer>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].tag != b[i].tag || a[i].room != b[i].room || a[i].opening != b[i].opening ||
        a[i].text != b[i].text)
      return false;
  return true;
}

TEST(ViewRoundTrip, AnyFileReadsAsTheSameAnswersThroughTheView) {
  std::mt19937 random(36);
  const std::string kitchen = testing::exampleAnswerFile("kitchen");
  const std::string house = testing::exampleAnswerFile("house");
  for (int round = 0; round < 3000; ++round) {
    const std::string text = mutated(round % 2 == 0 ? kitchen : house, random);
    const Read direct = readOf(text);
    const std::string back = throughTheView(text);
    const Read viewed = readOf(back);
    ASSERT_TRUE(sameAnswers(direct.answers, viewed.answers))
        << "round " << round << ": " << direct.answers.size() << " answers read, "
        << viewed.answers.size() << " through the view\nfile:\n" << text << "\nback:\n" << back;
    ASSERT_EQ(direct.failure, viewed.failure) << "round " << round << "\nfile:\n" << text;
  }
}

// The fault that a round trip of the labels by file lines had: an escape
// byte before a line end joins two lines as one key, and an edit elsewhere
// made the next line an answer of its own.
TEST(ViewRoundTrip, AnEscapeByteBeforeALineEndKeepsItsLinesJoined) {
  const std::string text = "180\n600\n70\nKITCHEN\x1b\n8\n12\n";
  const Read direct = readOf(text);
  EXPECT_EQ(readOf(throughTheView(text)).answers.size(), direct.answers.size());
  EXPECT_TRUE(sameAnswers(readOf(throughTheView(text)).answers, direct.answers));
}

}  // namespace
}  // namespace roomheat
