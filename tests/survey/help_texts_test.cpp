#include "survey/help_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace roomheat {
namespace {

// The lowest row the question of a title-screen tag can reach, and the room
// table's last row: a window must stay clear of both.
constexpr int kFirstTitleQuestionRow = 20;
constexpr int kLastRoomTableRow = 11;

TEST(HelpTextsTest, EveryTagHasItsTextInTagOrder) {
  ASSERT_EQ(helpTexts().size(), static_cast<std::size_t>(kLastQuestionTag));
  for (int tag = kFirstQuestionTag; tag <= kLastQuestionTag; ++tag) {
    const HelpText* text = helpTextFor(tag);
    ASSERT_NE(text, nullptr) << tag;
    EXPECT_EQ(text->tag, tag);
    EXPECT_FALSE(text->name.empty()) << tag;
    EXPECT_FALSE(text->body.empty()) << tag;
  }
  EXPECT_EQ(helpTextFor(0), nullptr);
  EXPECT_EQ(helpTextFor(23), nullptr);
  EXPECT_EQ(helpTextFor(-1), nullptr);
}

TEST(HelpTextsTest, EveryTextFitsItsWindowInPrintableAscii) {
  for (const HelpText& text : helpTexts()) {
    const PopupFrame frame = popupFrameForTag(text.tag);
    const std::vector<std::string> body = wrapText(text.body, kPopupTextWidth);
    EXPECT_LE(static_cast<int>(body.size()), frame.textRows() - 3) << "tag " << text.tag;
    EXPECT_LE(helpTitle(text).size(), static_cast<std::size_t>(kPopupTextWidth)) << text.tag;
    for (char c : std::string(text.name) + std::string(text.body)) {
      EXPECT_TRUE(c == '\n' || (c >= 32 && c <= 126)) << "tag " << text.tag << " code " << int(c);
    }
  }
}

TEST(HelpTextsTest, TheWindowShowsTitleBodyAndClosingLine) {
  const HelpText& ceiling = *helpTextFor(15);
  const std::vector<std::string> lines = helpWindowLines(ceiling, 11);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "HELP  .15q  CEILING FACTOR");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], wrapText(ceiling.body, kPopupTextWidth).front());
  EXPECT_EQ(lines[10], kPopupClosingLine);
}

TEST(HelpTextsTest, WindowsLeaveTheQuestionAndTheRoomTableInView) {
  for (int tag = kFirstQuestionTag; tag <= kLastQuestionTag; ++tag) {
    const PopupFrame frame = popupFrameForTag(tag);
    EXPECT_LE(frame.bottom, kScreenRows) << tag;
    if (tag <= 3) {
      EXPECT_LT(frame.bottom, kFirstTitleQuestionRow) << tag;
    } else {
      EXPECT_GT(frame.top, kLastRoomTableRow) << tag;
    }
  }
}

}  // namespace
}  // namespace roomheat
