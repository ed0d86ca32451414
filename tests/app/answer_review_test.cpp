// An answer file run through the survey unseen, as --edit labels its view
// and checks the edited one: each opening's questions carry the opening's
// number, in the labels and in a refusal, as a resumed file's messages do.

#include "app/answer_review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace roomheat {
namespace {

// A room with two openings, the second one's width refused.
constexpr const char* kTwoOpenings = "180\n600\n70\nKITCHEN\n8\n12\n10\n22\n\n+\n2\n3\n5\n4\n";

TEST(AnswerReview, EachOpeningsAnswerKnowsItsOpening) {
  const AnswerReview review = reviewAnswers(std::string(kTwoOpenings) + "6\n", "k.txt", {}, false);
  ASSERT_FALSE(review.failure.has_value()) << *review.failure;
  ASSERT_EQ(review.answers.size(), 15u);
  struct Expected {
    std::size_t index;
    int tag;
    int opening;
  };
  for (const Expected& e : {Expected{7, 8, 0}, Expected{11, 12, 1}, Expected{12, 13, 1},
                            Expected{13, 12, 2}, Expected{14, 13, 2}}) {
    EXPECT_EQ(review.answers[e.index].tag, e.tag) << e.index;
    EXPECT_EQ(review.answers[e.index].opening, e.opening) << e.index;
  }
  const std::string view = labelledView("k.txt", review.answers, "", {});
  EXPECT_NE(view.find("# HEIGHT OF OPENING # 2 (.12q)\n4\n# WIDTH OF OPENING # 2 (.13q)\n6\n"),
            std::string::npos)
      << view;
}

TEST(AnswerReview, ARefusalAtAnOpeningNamesTheOpening) {
  const AnswerReview review =
      reviewAnswers(std::string(kTwoOpenings) + "x\n", "the view of k.txt", {}, false);
  ASSERT_TRUE(review.failure.has_value());
  EXPECT_EQ(*review.failure,
            "roomheat: the view of k.txt:15: \"x\" refused at WIDTH OF OPENING # 2 (.13q): "
            "not a number");
}

// The check refuses what a run of the file refuses, rather than cutting a
// long line to what the editor holds and labelling the cut answer.
TEST(AnswerReview, ALineLongerThanTheEditorTakesIsRefused) {
  const std::string name(300, 'N');
  const AnswerReview review = reviewAnswers("180\n600\n70\n" + name + "\n8\n", "k.txt", {}, false);
  ASSERT_TRUE(review.failure.has_value());
  EXPECT_NE(review.failure->find("k.txt:4: "), std::string::npos) << *review.failure;
  EXPECT_NE(review.failure->find("refused at ROOM NAME? (.4q): a line longer than 255 characters"),
            std::string::npos)
      << *review.failure;
  EXPECT_EQ(review.answers.size(), 3u);
}

}  // namespace
}  // namespace roomheat
