// The answer file's header: its lines read before the answers, the job
// they give, what is warned of and what is refused, and the header every
// written file begins with, which reads back as it was made.

#include "answers/answer_header.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace roomheat {
namespace {

struct HeaderCase {
  const char* name;
  std::string text;
  long lines;         // header lines
  std::size_t bytes;  // where the answers start
  std::string job;
  std::string by;
  std::string address;
  std::vector<std::string> notes;
  std::vector<long> warnedLines;
  long refusedLine;  // 0: none
};

class ReadHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ReadHeader, GivesTheJobAndWhereTheAnswersStart) {
  const HeaderCase& c = GetParam();
  const AnswerHeader header = readAnswerHeader(c.text);
  EXPECT_EQ(header.lines, c.lines);
  EXPECT_EQ(header.bytes, c.bytes);
  EXPECT_EQ(header.job.job, c.job);
  EXPECT_EQ(header.job.by, c.by);
  EXPECT_EQ(header.job.address, c.address);
  EXPECT_EQ(header.job.notes, c.notes);
  std::vector<long> warned;
  for (const HeaderProblem& warning : header.warnings) warned.push_back(warning.line);
  EXPECT_EQ(warned, c.warnedLines);
  EXPECT_EQ(header.refusal ? header.refusal->line : 0, c.refusedLine);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadHeader,
    ::testing::Values(
        HeaderCase{"NoHeader", "180\n600\n", 0, 0, "", "", "", {}, {}, 0},
        HeaderCase{"Empty", "", 0, 0, "", "", "", {}, {}, 0},
        HeaderCase{"VersionOnly", "# roomheat answers 1\n180\n", 1, 21, "", "", "", {}, {}, 0},
        HeaderCase{"EveryKey",
                   "# roomheat answers 1\n# job: Smith residence\n# by:  J. O'Neil \n"
                   "# address: 12 Elm St\n# note: one\n# note: two\n180\n",
                   6,
                   107,
                   "Smith residence",
                   "J. O'Neil",
                   "12 Elm St",
                   {"one", "two"},
                   {},
                   0},
        HeaderCase{"KeysInAnyCase", "# Job: A\n# BY: B\n180\n", 2, 17, "A", "B", "", {}, {}, 0},
        HeaderCase{"CrLfAndLoneCr",
                   "# roomheat answers 1\r\n# job: A\r180\n",
                   2,
                   31,
                   "A",
                   "",
                   "",
                   {},
                   {},
                   0},
        HeaderCase{"HeaderWithoutAnswers",
                   "# roomheat answers 1\n# job: A",
                   2,
                   29,
                   "A",
                   "",
                   "",
                   {},
                   {},
                   0},
        HeaderCase{"Utf8Kept",
                   "# job: O\u2019Brien \u20ac\n",
                   1,
                   21,
                   "O\u2019Brien \u20ac",
                   "",
                   "",
                   {},
                   {},
                   0},
        // Warned of and read past; the first of a key stands.
        HeaderCase{"UnknownKey",
                   "# roomheat answers 1\n# customer: A\n180\n",
                   2,
                   35,
                   "",
                   "",
                   "",
                   {},
                   {2},
                   0},
        HeaderCase{"SecondVersionLine",
                   "# roomheat answers 1\n# roomheat answers 1\n",
                   2,
                   42,
                   "",
                   "",
                   "",
                   {},
                   {2},
                   0},
        HeaderCase{"SecondJobLine", "# job: A\n# job: B\n", 2, 18, "A", "", "", {}, {2}, 0},
        HeaderCase{"NeitherForm", "# typed on site\n#\n180\n", 2, 18, "", "", "", {}, {1, 2}, 0},
        // A "#" line after an answer is an answer, not the header's.
        HeaderCase{"OnlyAtTheTop", "180\n# job: A\n", 0, 0, "", "", "", {}, {}, 0},
        // A version this program does not know is refused at its line.
        HeaderCase{"LaterVersion", "# roomheat answers 2\n180\n", 1, 21, "", "", "", {}, {}, 1},
        HeaderCase{"VersionNotANumber",
                   "# job: A\n# roomheat answers x\n",
                   2,
                   30,
                   "A",
                   "",
                   "",
                   {},
                   {},
                   2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadHeader, TheRefusalSaysWhichVersionsAreRead) {
  const AnswerHeader header = readAnswerHeader("# roomheat answers 2\n");
  ASSERT_TRUE(header.refusal.has_value());
  EXPECT_EQ(headerMessage("new.txt", *header.refusal),
            "roomheat: new.txt:1: answer file version 2 is not one this program reads (it "
            "reads version 1)");
  const AnswerHeader unknown = readAnswerHeader("# roomheat answers 1\n# colour: red\n");
  ASSERT_EQ(unknown.warnings.size(), 1u);
  EXPECT_EQ(headerMessage("f.txt", unknown.warnings[0]),
            "roomheat: f.txt:2: warning: the header key \"colour\" is not one of job, by, "
            "address, note, read past");
}

// The header a file is given: its version line, then each detail given on
// a line of its own, whatever it holds; it reads back as the same job.
TEST(AnswerFileHeader, ReadsBackAsItWasMade) {
  EXPECT_EQ(answerFileHeader({}), "# roomheat answers 1\n");
  const SurveyJob job{"Smith\nresidence", "J. O'Neil", "", {"first", "second"}};
  const std::string header = answerFileHeader(job, "\r\n");
  EXPECT_EQ(header,
            "# roomheat answers 1\r\n# job: Smith residence\r\n# by: J. O'Neil\r\n"
            "# note: first\r\n# note: second\r\n");
  const AnswerHeader read = readAnswerHeader(header + "180\r\n");
  EXPECT_EQ(read.lines, 5);
  EXPECT_EQ(read.bytes, header.size());
  EXPECT_EQ(read.job.job, "Smith residence");
  EXPECT_EQ(read.job.by, "J. O'Neil");
  EXPECT_EQ(read.job.notes, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(read.warnings.empty());
}

TEST(HeaderLineForm, TellsHeaderLinesFromNotes) {
  for (const char* line : {"# roomheat answers 1", "# job: A", "#note:B", "# address:"})
    EXPECT_TRUE(looksLikeHeaderLine(line)) << line;
  for (const char* line : {"# roomheat --edit f.txt", "# HEIGHT? (.5q)", "# == The house", "#",
                           "# one: two words: three", "180", ""})
    EXPECT_EQ(looksLikeHeaderLine(line), std::string_view(line) == "# one: two words: three")
        << line;
}

// From a pipe, the header is read without taking more than the first byte
// of the answers, which comes back to start the keys with.
TEST(HeaderBytesOfAPipe, TakeNoMoreThanOneByteOfTheAnswers) {
  struct Case {
    const char* name;
    std::string input;
    std::string header;
    std::string answersStart;
  };
  const Case cases[] = {
      {"NoHeader", "180\n600\n", "", "1"},
      {"Header", "# roomheat answers 1\n# job: A\n180\n", "# roomheat answers 1\n# job: A\n", "1"},
      {"CrLf", "# job: A\r\n\r\n", "# job: A\r\n", "\r"},
      {"LoneCrThenAnswer", "# job: A\r7\n", "# job: A\r", "7"},
      {"LoneCrThenHeader", "# job: A\r# by: B\n8", "# job: A\r# by: B\n", "8"},
      {"OnlyHeader", "# job: A", "# job: A", ""},
      {"Nothing", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], c.input.data(), c.input.size()),
              static_cast<ssize_t>(c.input.size()));
    ::close(fds[1]);
    const HeaderBytes read = readHeaderBytes(fds[0]);
    EXPECT_EQ(read.header, c.header);
    EXPECT_EQ(read.answersStart, c.answersStart);
    EXPECT_EQ(read.error, 0);
    // What is left in the pipe is the rest of the answers.
    std::string rest;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
      rest.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    EXPECT_EQ(read.header + read.answersStart + rest, c.input);
  }
}

}  // namespace
}  // namespace roomheat
