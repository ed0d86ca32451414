// roomheat --questions: every question with its help window's text, as plain
// text on standard output, for writing an answer file.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "report/question_list.h"
#include "support/piped_run.h"

namespace {

using roomheat::testing::runCommand;
using roomheat::testing::RunResult;

TEST(QuestionsOption, PrintsTheListOfEveryQuestionAndEnds) {
  const RunResult run = runCommand({ROOMHEAT_BINARY, "--questions"}, "");
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errorOutput, "");
  EXPECT_EQ(run.output, roomheat::questionListText());

  // Each of the 22 tags heads its question, in the order of asking, with the
  // first line of its window right below.
  std::size_t at = 0;
  for (const roomheat::ListedQuestion& entry : roomheat::listedQuestions()) {
    const std::string heading = "\n" + entry.tagText + "  " + entry.question + "\n    " +
                                roomheat::helpBodyLines(*entry.help).front() + "\n";
    const std::size_t found = run.output.find(heading, at);
    ASSERT_NE(found, std::string::npos) << entry.tagText;
    at = found + heading.size();
  }
}

TEST(QuestionsOption, TakesNoSurveyAndNoInput) {
  // Whatever waits on standard input is not read as answers.
  const RunResult run = runCommand({ROOMHEAT_BINARY, "--questions"}, "180\n600\n70\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.output.find("THE HOUSE AND ITS ROOMS"), std::string::npos);
  EXPECT_EQ(run.output.rfind("QUESTIONS\n", 0), 0u);
}

}  // namespace
