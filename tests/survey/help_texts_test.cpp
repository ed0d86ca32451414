/*
 * Checks the pop-up help texts against the questions, the window sizes and the arithmetic they
 * describe. The first tests cover lookup by tag, the fit of each window and the way title, body,
 * typical values and closing line are laid out. The later ones compare prose with computation:
 * figures returned by the factor rules are formatted into the phrases a text must contain, and
 * each quoted loss formula is parsed, multiplied out and compared with computeLosses. Changing a
 * factor, a question tag or a wording on one side only is therefore meant to fail here.
 */
#include "survey/help_texts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include "survey/factor_rules.h"
#include "survey/loss_calculation.h"

namespace roomheat {
namespace {

// The lowest row the question of a title-screen tag can reach, and the room
// table's last row: a window must stay clear of both.
constexpr int kFirstTitleQuestionRow = 20;
constexpr int kLastRoomTableRow = 11;

TEST(HelpTextsTest, EveryTagHasItsTextInTagOrder) {
  // The number of texts can equal the last tag only while tags count from 1 with one text each.
  ASSERT_EQ(helpTexts().size(), static_cast<std::size_t>(kLastQuestionTag));
  for (int tag = kFirstQuestionTag; tag <= kLastQuestionTag; ++tag) {
    const HelpText* text = helpTextFor(tag);
    ASSERT_NE(text, nullptr) << tag;
    EXPECT_EQ(text->tag, tag);
    EXPECT_FALSE(text->name.empty()) << tag;
    EXPECT_FALSE(text->body.empty()) << tag;
    EXPECT_FALSE(text->typical.empty()) << tag;
  }
  // Tags outside the range give null, not a neighbour's text. The 23 is written out, so a question
  // given that tag needs this line changed.
  EXPECT_EQ(helpTextFor(0), nullptr);
  EXPECT_EQ(helpTextFor(23), nullptr);
  EXPECT_EQ(helpTextFor(-1), nullptr);
}

TEST(HelpTextsTest, EveryTextFitsItsWindowInPrintableAscii) {
  for (const HelpText& text : helpTexts()) {
    // The three rows taken off are the title, the blank row under it and the closing line: a
    // window of 11 text rows has 8 left for the body.
    const PopupFrame frame = popupFrameForTag(text.tag);
    EXPECT_LE(static_cast<int>(helpBodyLines(text).size()), frame.textRows() - 3)
        << "tag " << text.tag;
    EXPECT_LE(helpTitle(text).size(), static_cast<std::size_t>(kPopupTextWidth)) << text.tag;
    // A newline is allowed because it separates paragraphs. Bytes of a non-ASCII character fail
    // whether char is signed (below 32) or unsigned (above 126).
    for (char c : std::string(text.name) + std::string(text.body) + std::string(text.typical)) {
      EXPECT_TRUE(c == '\n' || (c >= 32 && c <= 126)) << "tag " << text.tag << " code " << int(c);
    }
    // The typical values form one paragraph behind "Typical: ", so they may not contain a
    // paragraph break.
    EXPECT_EQ(text.typical.find('\n'), std::string_view::npos) << text.tag;
  }
}

TEST(HelpTextsTest, ParagraphsAreTheBodysThenTheTypicalValues) {
  // A made-up text under a tag no question has, so the expected paragraphs do not depend on the
  // real wording.
  const HelpText text{99, "NAME", "First paragraph.\nSecond one.", "8 feet."};
  const std::vector<std::string> paragraphs = helpParagraphs(text);
  ASSERT_EQ(paragraphs.size(), 3u);
  EXPECT_EQ(paragraphs[0], "First paragraph.");
  EXPECT_EQ(paragraphs[1], "Second one.");
  EXPECT_EQ(paragraphs[2], "Typical: 8 feet.");
}

// A question named in prose shows as its own tag, whatever tag it has.
TEST(HelpTextsTest, PlaceholdersShowTheTagOfTheQuestionTheyName) {
  // The expected tags are read from the question definitions, so renumbering the questions does
  // not break this test.
  const std::string exposedWall =
      "." + std::to_string(questionOf(kRoomSteps[kOpeningsRow - 1]).tag) + "q";
  const std::string mainEntry = "." + std::to_string(kMainEntryQuestion.tag) + "q";
  const struct {
    std::string_view prose;
    std::string shown;
  } cases[] = {
      {"no placeholder", "no placeholder"},
      {"{EXPOSED WALL LENGTH}", exposedWall},
      {"back to {MAIN ENTRY ROOM}, then {EXPOSED WALL LENGTH}.",
       "back to " + mainEntry + ", then " + exposedWall + "."},
      {"{AVERAGE WATER TEMPERATURE}{ROOM NAME}",
       "." + std::to_string(kWaterTemperatureQuestion.tag) + "q." +
           std::to_string(questionOf(kRoomSteps.front()).tag) + "q"},
  };
  for (const auto& [prose, shown] : cases) EXPECT_EQ(withTags(prose), shown) << prose;
  // A name must match in full and be closed: the start of a real name, a missing brace and an
  // empty name each throw instead of reaching the reader as raw text.
  for (std::string_view stale : {"{EXPOSED WALL}", "{EXPOSED WALL LENGTH", "{}"})
    EXPECT_THROW(withTags(stale), std::logic_error) << stale;
}

TEST(HelpTextsTest, EveryParagraphShowsTagsForItsPlaceholders) {
  // The raw bodies may hold braces, the finished paragraphs may not. This also means that prose
  // cannot use a literal brace.
  for (const HelpText& text : helpTexts())
    for (const std::string& paragraph : helpParagraphs(text))
      EXPECT_EQ(paragraph.find_first_of("{}"), std::string::npos) << text.tag << ": " << paragraph;
}

TEST(HelpTextsTest, TheWindowShowsTitleBodyTypicalValuesAndClosingLine) {
  const HelpText& ceiling = *helpTextFor(15);
  const std::vector<std::string> body = helpBodyLines(ceiling);
  ASSERT_GE(body.size(), 2u);
  const std::vector<std::string> lines = helpWindowLines(ceiling, 11);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "HELP  .15q  CEILING FACTOR");
  EXPECT_EQ(lines[1], "");
  // The expected line wraps the raw body, so this comparison holds only while the first line of
  // this text has no placeholder in it.
  EXPECT_EQ(lines[2], wrapText(ceiling.body, kPopupTextWidth).front());
  // The typical values come last, starting a line of their own.
  const std::size_t typicalRow = 2 + wrapText(ceiling.body, kPopupTextWidth).size();
  // rfind with position 0 is a starts-with test. A body that wraps to 4 lines would put the
  // typical values at index 6, after the title and the blank row.
  EXPECT_EQ(lines[typicalRow].rfind("Typical: under an attic", 0), 0u) << lines[typicalRow];
  EXPECT_EQ(lines[10], kPopupClosingLine);
}

TEST(HelpTextsTest, WindowsLeaveTheQuestionAndTheRoomTableInView) {
  for (int tag = kFirstQuestionTag; tag <= kLastQuestionTag; ++tag) {
    const PopupFrame frame = popupFrameForTag(tag);
    EXPECT_LE(frame.bottom, kScreenRows) << tag;
    // Tags 1 to 3 are asked on the title screen, so their windows must end by row 19. The others
    // are asked under the room table, so theirs must start at row 12 or lower.
    if (tag <= 3) {
      EXPECT_LT(frame.bottom, kFirstTitleQuestionRow) << tag;
    } else {
      EXPECT_GT(frame.top, kLastRoomTableRow) << tag;
    }
  }
}

// --- The figures the texts give are those the program computes with. ---

std::string figure(float value) {
  char text[32];
  // %g rounds to six significant digits and drops trailing zeros, so 0.012f prints as "0.012"
  // although the float is not exactly that, and 70 prints without a decimal point.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// The factor before any opening is entered; the large opening rule is applied separately in
// largeOpening.
float airChange(bool weatherstripped, bool mainEntry, std::int16_t walls) {
  return airChangeFactorFor(
      {.mainEntry = mainEntry, .weatherstripped = weatherstripped, .wallsWithOpenings = walls});
}

// Uses a room that is not the main entry, because there the wall count decides. Weather-stripped
// this gives "0.012 / 0.018 / 0.027".
std::string byWallCount(bool weatherstripped) {
  return figure(airChange(weatherstripped, false, 1)) + " / " +
         figure(airChange(weatherstripped, false, 2)) + " / " +
         figure(airChange(weatherstripped, false, 3));
}

float largeOpening(bool weatherstripped) {
  const OpeningAnswers answers{.weatherstripped = weatherstripped, .wallsWithOpenings = 3};
  return airChangeFactorAfterOpening(airChangeFactorFor(answers), answers,
                                     std::nextafter(kLargeOpeningArea, 1000.0f));
}

TEST(HelpTextsTest, FactorFiguresAreThoseOfTheFactorRules) {
  const std::string withStrip = byWallCount(true);
  const std::string without = byWallCount(false);
  const std::string entryWith = figure(airChange(true, true, 2));
  const std::string entryWithout = figure(airChange(false, true, 2));
  const std::string largeWith = figure(largeOpening(true));
  const std::string largeWithout = figure(largeOpening(false));
  const std::string glassWith = figure(openingFactorFor(true));
  const std::string glassWithout = figure(openingFactorFor(false));
  const std::string overLarge = "over " + figure(kLargeOpeningArea) + " sq ft";

  struct Claim {
    int tag;
    std::string phrase;
  };
  // Each tag must be one that helpTextFor finds, since the loop below dereferences the result at
  // once.
  const Claim claims[] = {
      {9, entryWith + " weather-stripped, " + entryWithout + " not"},
      {9, overLarge + " gets " + largeWith + " / " + largeWithout},
      {10, glassWith + " with "},
      {10, glassWithout + " without "},
      {10, withStrip + " for 1 / 2 / 3 walls with openings instead of " + without},
      {10, entryWith + " instead of " + entryWithout + " for the main entry room"},
      {11, "weather-stripped " + withStrip + " for 1 / 2 / 3 walls"},
      {11, "not weather-stripped " + without},
      {12, "With 3 or more walls with openings, an opening " + overLarge},
      {13, "With 3 or more walls with openings (exactly 3 in the main entry room), an area " +
               overLarge},
      {13, overLarge + " sets the air change factor to " + largeWith + " weather-stripped, " +
               largeWithout + " not"},
      {14, "Weather-stripped: " + withStrip + " for 1 / 2 / 3 walls"},
      {14, "main entry " + entryWith + ". Not: " + without + ", main entry " + entryWithout},
      {14, "3 or more walls (main entry: 3) and an opening " + overLarge + ": " + largeWith +
               " / " + largeWithout},
      {14, "the factor shown, " + figure(airChange(true, false, 1)) + " to " + largeWithout},
      {21, glassWith + " weather-stripped"},
      {21, glassWithout + " otherwise"},
      {21, "the factor shown, " + glassWith + " or " + glassWithout},
  };
  for (const Claim& claim : claims) {
    const HelpText& text = *helpTextFor(claim.tag);
    // Phrases are searched in the raw text, case and spacing included, so a paragraph break placed
    // inside a quoted phrase makes its claim fail.
    const std::string all = std::string(text.body) + " " + std::string(text.typical);
    EXPECT_NE(all.find(claim.phrase), std::string::npos)
        << "tag " << claim.tag << " does not say \"" << claim.phrase << "\"";
  }
}

TEST(HelpTextsTest, WallCountDecisionsOfTheTextsHoldInTheRules) {
  // .11q: 0 or fewer gives 0, more than 3 the value of 3, and the main entry
  // room's value replaces either.
  for (bool weatherstripped : {true, false}) {
    SCOPED_TRACE(weatherstripped);
    EXPECT_EQ(airChange(weatherstripped, false, 0), 0.0f);
    EXPECT_EQ(airChange(weatherstripped, false, -1), 0.0f);
    // More than 3 walls count as 3: weather-stripped, 4 walls give 0.027 just as 3 do.
    EXPECT_EQ(airChange(weatherstripped, false, 4), airChange(weatherstripped, false, 3));
    for (std::int16_t walls : {0, 1, 2, 3, 4})
      EXPECT_EQ(airChange(weatherstripped, true, walls), airChange(weatherstripped, true, 1));
  }
}

// Every loss formula a text quotes ("wall loss = TD x wall factor x ...")
// must give the loss the program computes. Each quantity gets its own prime,
// so a wrong or missing term changes the product.
class QuotedFormula {
 public:
  QuotedFormula() {
    project_.designTempDifference = 2;
    room_.height = 3;
    room_.length = 5;
    room_.width = 7;
    room_.exposedWallLength = 11;
    room_.partitionWallLength = 13;
    room_.glassArea = 17;
    room_.airChangeFactor = 19;
    room_.ceilingFactor = 23;
    room_.floorFactor = 29;
    room_.slabFactor = 31;
    room_.partitionFactor = 37;
    room_.wallFactor = 41;
    room_.openingFactor = 84;  // 43 above the wall factor
    // Has to come last, as the losses are worked out once from the values set above.
    losses_ = computeLosses(project_, room_);
  }

  // The loss a text names, by the word before "loss".
  std::optional<float> loss(const std::string& name) const {
    // The names are in lower case, so callers must lower the word they found first. An unknown
    // name gives none, which cannot be confused with a loss of 0.
    const std::map<std::string, float> losses{{"infiltration", losses_.infiltration},
                                              {"ceiling", losses_.ceiling},
                                              {"floor", losses_.floor},
                                              {"slab", losses_.slab},
                                              {"partition", losses_.partition},
                                              {"wall", losses_.wall},
                                              {"glass", losses_.glass}};
    const auto found = losses.find(name);
    if (found == losses.end()) return std::nullopt;
    return found->second;
  }

  // The product of the terms after "TD", read up to the first text that is
  // no " x term"; `ownFactor` is what a bare "factor" means in this text.
  // None when a term is not known.
  std::optional<double> evaluate(std::string_view formula, float ownFactor,
                                 std::string* unknown) const {
    // The first term that matches wins. No term here begins with another one; a new term that does
    // must stand before the shorter one.
    const std::pair<std::string_view, float> terms[] = {
        {"(opening factor - wall factor)", room_.openingFactor - room_.wallFactor},
        {"air change factor", room_.airChangeFactor},
        {"ceiling factor", room_.ceilingFactor},
        {"floor factor", room_.floorFactor},
        {"slab factor", room_.slabFactor},
        {"partition factor", room_.partitionFactor},
        {"partition wall length", room_.partitionWallLength},
        {"exposed wall length", room_.exposedWallLength},
        {"wall factor", room_.wallFactor},
        {"glass area", room_.glassArea},
        {"height", room_.height},
        {"length", room_.length},
        {"width", room_.width},
        {"factor", ownFactor},
    };
    // Starts from TD, which the caller has already read past. For " x glass area x (opening factor
    // - wall factor)" the loop gives 2 x 17 x 43 = 1462. A line break before an "x" ends the
    // formula early and leaves the product short.
    double product = project_.designTempDifference;
    while (formula.starts_with(" x ")) {
      formula.remove_prefix(3);
      bool known = false;
      for (const auto& [term, value] : terms) {
        if (formula.starts_with(term)) {
          product *= value;
          formula.remove_prefix(term.size());
          known = true;
          break;
        }
      }
      // Reports the start of the unread text, so the failure message shows which wording was not
      // understood.
      if (!known) {
        *unknown = std::string(formula.substr(0, 30));
        return std::nullopt;
      }
    }
    return product;
  }

  // The tags are written out, so renumbering these questions means changing the cases too.
  float ownFactorOf(int tag) const {
    switch (tag) {
      case 14:
        return room_.airChangeFactor;
      case 15:
        return room_.ceilingFactor;
      case 16:
        return room_.floorFactor;
      case 17:
        return room_.slabFactor;
      case 18:
        return room_.partitionFactor;
      case 20:
        return room_.wallFactor;
      case 21:
        return room_.openingFactor;
      default:
        // NaN carries through the product and fails the comparison, so a bare "factor" in any
        // other text cannot match by chance.
        return std::nanf("");  // a bare "factor" means nothing here
    }
  }

 private:
  ProjectSettings project_;
  RoomRecord room_;
  RoomLosses losses_;
};

TEST(HelpTextsTest, QuotedLossFormulasAreThoseOfTheCalculation) {
  const QuotedFormula calculation;
  // Finds "Wall loss = TD" as well as "wall loss (TD", capturing the word before "loss".
  const std::regex quoted("([A-Za-z]+) loss (?:= |\\()TD");
  std::set<std::string> namesQuoted;
  for (const HelpText& text : helpTexts()) {
    // Kept in a named string because the match iterators and the view taken below both point into
    // it.
    const std::string all = std::string(text.body) + "\n" + std::string(text.typical);
    for (auto match = std::sregex_iterator(all.begin(), all.end(), quoted);
         match != std::sregex_iterator(); ++match) {
      std::string name = (*match)[1].str();
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // position() counts from the start of the whole text for later matches too, so the rest
      // begins right after "TD".
      const std::string_view rest = std::string_view(all).substr(
          static_cast<std::size_t>(match->position() + match->length()));
      SCOPED_TRACE("tag " + std::to_string(text.tag) + ": " + match->str());
      const std::optional<float> computed = calculation.loss(name);
      ASSERT_TRUE(computed.has_value()) << "no loss is called " << name;
      std::string unknown;
      const std::optional<double> quotedValue =
          calculation.evaluate(rest, calculation.ownFactorOf(text.tag), &unknown);
      ASSERT_TRUE(quotedValue.has_value()) << "unknown term \"" << unknown << "\"";
      // The tolerance grows with the loss, about 0.0015 for 1462, to allow for a double product
      // compared with a float result.
      EXPECT_NEAR(*quotedValue, *computed, 1e-6 * std::fabs(*computed));
      namesQuoted.insert(name);
    }
  }
  // Each of the seven losses is explained somewhere.
  EXPECT_EQ(namesQuoted.size(), 7u);
}

}  // namespace
}  // namespace roomheat

namespace roomheat {
namespace {

// The texts say how each answer is read: every question in feet takes feet
// and inches, and the factors the openings set are replaced by a number.
TEST(HelpTextsTest, TextsSayWhereFeetAndInchesAndTypedFactorsAreTaken) {
  // The opening height and width are listed by hand; the loop has to add five more steps to reach
  // the seven expected below.
  std::vector<int> feetTags{kOpeningHeightQuestion.tag, kOpeningWidthQuestion.tag};
  std::vector<int> setFactorTags;
  for (const RoomStep& step : kRoomSteps) {
    if (step.answer.unit == AnswerField::Unit::Feet) feetTags.push_back(questionOf(step).tag);
    if (step.answer.kind == AnswerField::Kind::SetFactor)
      setFactorTags.push_back(questionOf(step).tag);
  }
  // Fixed counts keep a step that loses its unit or kind from silently dropping out of the checks
  // that follow.
  ASSERT_EQ(feetTags.size(), 7u);
  ASSERT_EQ(setFactorTags.size(), 2u);
  for (int tag : feetTags)
    EXPECT_NE(helpTextFor(tag)->body.find("feet and inches"), std::string_view::npos) << tag;
  for (int tag : setFactorTags)
    EXPECT_NE(helpTextFor(tag)->body.find("number typed here replaces it"),
              std::string_view::npos)
        << tag;
}

}  // namespace
}  // namespace roomheat
