// A question asked again offers the answer it had: the line starts holding
// it as a selected text. Enter keeps it, the first character typed replaces
// it whole, an editing key edits it, the clear-line key clears it; under
// answer-file rules no offer is shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/answer_input.h"
#include "support/fakes.h"

namespace roomheat {
namespace {

using testing::RecordingDisplay;
using testing::ScriptedKeys;

struct OfferCase {
  const char* name;
  std::string_view offered;
  std::vector<Key> keys;  // Enter follows
  std::string accepted;
};

Key ch(char c) { return Key::character(static_cast<std::uint8_t>(c)); }
Key special(KeyId id) { return Key::named(id); }

class OfferedAnswer : public ::testing::TestWithParam<OfferCase> {
 protected:
  Screen screen;
  ScriptedKeys keys;
  RecordingDisplay display;
  AnswerInput input{screen, keys, display};
};

TEST_P(OfferedAnswer, IsKeptReplacedOrEditedByTheKeys) {
  for (const Key& key : GetParam().keys) keys.press(key);
  keys.press(ch(13));
  std::string target = "unchanged";
  input.inputAnswer("Q ", {.suppressQuestionMark = true, .stayOnLine = true,
                           .offered = GetParam().offered},
                    target);
  EXPECT_EQ(target, GetParam().accepted);
  EXPECT_EQ(input.lastAcceptedLine(), GetParam().accepted);
  // The screen shows the line as accepted, right after the prompt.
  EXPECT_EQ(screen.rowText(1), (std::string("Q ") + GetParam().accepted).append(78 - GetParam().accepted.size(), ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OfferedAnswer,
    ::testing::Values(
        OfferCase{"EnterKeepsIt", "8", {}, "8"},
        OfferCase{"AFigureReplacesItWhole", "12.5", {ch('9')}, "9"},
        OfferCase{"TypedAheadCharactersReplaceItWhole", "12.5", {ch('3'), ch('0')}, "30"},
        OfferCase{"BackspaceEditsIt", "12.5", {ch(8)}, "12."},
        OfferCase{"EndThenAFigureAppends", "12", {special(KeyId::End), ch('5')}, "125"},
        OfferCase{"HomeThenAFigureOverwritesTheFirst", "12", {special(KeyId::Home), ch('7')}, "72"},
        OfferCase{"LeftThenDeleteEditsIt", "12", {special(KeyId::Left), special(KeyId::Delete)}, "1"},
        OfferCase{"InsertThenAFigureIsAdded", "12", {special(KeyId::Insert), ch('5')}, "125"},
        OfferCase{"EscapeClearsIt", "12", {ch(27)}, ""},
        OfferCase{"CtrlUClearsIt", "12", {ch(21)}, ""},
        OfferCase{"EscapeThenAFigure", "12", {ch(27), ch('4')}, "4"},
        OfferCase{"AnIgnoredKeyLeavesItSelected", "12", {special(KeyId::Up), ch('4')}, "4"},
        OfferCase{"ABackUpReplacesIt", "0.05", {ch('*')}, "*"},
        OfferCase{"NoOfferStartsEmpty", "", {ch('6')}, "6"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OfferedAnswerRules, AnAnswerFileLineIsNeverJoinedToAnOffer) {
  Screen screen;
  ScriptedKeys keys;
  RecordingDisplay display;
  AnswerInput input{screen, keys, display};
  input.setAnswerFileRules(true);
  keys.typeLine("");
  keys.typeLine("");
  std::string target;
  const InputOptions offering{.suppressQuestionMark = true, .stayOnLine = false, .offered = "8"};
  input.inputAnswer("", offering, target);
  EXPECT_EQ(target, "");
  input.setAnswerFileRules(false);
  input.setOffersShown(false);
  input.inputAnswer("", offering, target);
  EXPECT_EQ(target, "");
}

// --resume switches offers on when its saved lines are used up, while the
// next question waits for its first key: that question shows its offer.
class SwitchingKeys : public KeySource {
 public:
  SwitchingKeys(AnswerInput*& input) : input_(input) {}
  std::optional<Key> nextKey() override {
    if (!switched_) {
      switched_ = true;
      input_->setOffersShown(true);
      shownAtSwitch = true;
    }
    if (keys_.empty()) return std::nullopt;
    Key key = keys_.front();
    keys_.erase(keys_.begin());
    return key;
  }
  bool keyWaiting() override { return false; }
  void discardTypeAhead() override {}
  std::vector<Key> keys_;
  bool shownAtSwitch = false;

 private:
  AnswerInput*& input_;
  bool switched_ = false;
};

TEST(OfferedAnswerRules, OffersSwitchedOnBeforeTheFirstKeyAreShownAtOnce) {
  Screen screen;
  AnswerInput* inputRef = nullptr;
  SwitchingKeys keys(inputRef);
  RecordingDisplay display;
  AnswerInput input{screen, keys, display};
  inputRef = &input;
  input.setOffersShown(false);
  keys.keys_ = {Key::character(13)};
  std::string target;
  input.inputAnswer("", {.suppressQuestionMark = true, .stayOnLine = true, .offered = "22"},
                    target);
  EXPECT_TRUE(keys.shownAtSwitch);
  EXPECT_EQ(target, "22");
  EXPECT_EQ(screen.rowText(1).substr(0, 3), "22 ");
}

}  // namespace
}  // namespace roomheat
