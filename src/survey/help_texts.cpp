/*
 * Holds the help wording of the survey questions and turns one entry into the lines of a popup
 * window. A tag picks its entry by position; the body is then split at its line breaks, names in
 * braces become tags, the paragraphs are wrapped to the popup's width, and the title and wrapped
 * lines go together into a page. Compile-time checks tie the table to the range of tags and to the
 * names used in braces, so a table that has drifted from the questions does not build. The table
 * is constant and the functions keep no state, so they can be called in any order.
 */
#include "survey/help_texts.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace roomheat {

namespace {

// One entry per question tag. U-values are BTU per hour per square foot per
// degree F as published in the ASHRAE Handbook of Fundamentals; every figure
// of the openings and factor questions is the factor rules' own (the tests
// check them, and that every text fits its window).
constexpr auto kHelpTexts = std::to_array<HelpText>({
    {kWaterTemperatureQuestion.tag, "AVERAGE WATER TEMPERATURE",
     "The average temperature of the water in the baseboard loop, in whole "
     "degrees F: halfway between the boiler's supply and return temperatures.\n"
     "It is shown on each room's totals line beside the baseboard feet. The "
     "feet come from the BTU per foot asked next, so give that rating at this "
     "same water temperature. A lower temperature gives less heat per foot of "
     "baseboard, so more feet are needed.",
     "180 (about 190 supply, 170 return)."},
    {kBtuPerFootQuestion.tag, "BTU PER LINEAR FOOT OF BASEBOARD",
     "The heat output of one linear foot of the baseboard you will install, in "
     "BTU per hour (a whole number), at the average water temperature just "
     "given; take it from the maker's rating table (I=B=R rating).\n"
     "Each room's baseboard feet = total BTUH loss / BTU per foot. A value of 0 "
     "gives no feet.",
     "550 to 600 for residential fin-tube baseboard at 180 degrees average "
     "water."},
    {kDesignTempDifferenceQuestion.tag, "DESIGN TEMPERATURE DIFFERENCE",
     "The difference, in whole degrees F, between the inside temperature you "
     "design for and your locality's outdoor winter design temperature.\n"
     "Every loss is multiplied by it: loss = TD x factor x area, length or "
     "volume, giving BTU per hour on the design day.\n"
     "Outdoor design temperatures are listed in the ASHRAE climate tables (the "
     "99% winter value) or by your local building code.",
     "70 for 70 F inside and 0 F outside; 60 for 70 inside and 10 outside."},
    {roomQuestionTag("ROOM NAME?"), "ROOM NAME",
     "A name for the room, up to 10 characters; longer names are cut to 10. "
     "It is shown in the room table and in the list of rooms so far (F2) and "
     "takes no part in the calculation. A name holding a comma must be put "
     "between double quotes.\n"
     "At a room question an answer of * backs up one question; in the "
     "openings questions ({MAIN ENTRY ROOM} to {WIDTH OF OPENING}) it backs up to {EXPOSED WALL LENGTH}. A question asked "
     "again offers the answer it had: Enter keeps it, typing replaces it.",
     "KITCHEN, LIVING, BEDROOM 2."},
    {roomQuestionTag("HEIGHT?"), "CEILING HEIGHT",
     "The ceiling height of the room in feet, with decimals or in feet and "
     "inches (8.5 or 8'6\" for 8 feet 6 inches); for a sloped ceiling use the "
     "average height.\n"
     "It enters the infiltration loss (TD x air change factor x height x "
     "length x width), the wall loss (TD x wall factor x exposed wall length x "
     "height) and the cold partition loss (TD x partition factor x partition "
     "wall length x height).",
     "8 for the usual ceiling of 8 feet."},
    {roomQuestionTag("LENGTH?"), "ROOM LENGTH",
     "The inside length of the room in feet, with decimals or in feet and "
     "inches (12.5 or 12'6\").\n"
     "With the width it gives the floor and ceiling area: ceiling loss = TD x "
     "ceiling factor x length x width, floor loss = TD x floor factor x length "
     "x width. With the height as well it gives the room's volume for the "
     "infiltration loss.\n"
     "An L-shaped room can be entered as two rooms.",
     "12 for a room of 12 by 10 feet."},
    {roomQuestionTag("WIDTH?"), "ROOM WIDTH",
     "The inside width of the room in feet, with decimals or in feet and "
     "inches (10.25 or 10'3\").\n"
     "With the length it gives the floor and ceiling area: ceiling loss = TD x "
     "ceiling factor x length x width, floor loss = TD x floor factor x length "
     "x width. With the height as well it gives the room's volume for the "
     "infiltration loss.",
     "10 for a room of 12 by 10 feet."},
    {roomQuestionTag("EXPOSED WALL LENGTH?"), "EXPOSED WALL LENGTH",
     "The total length in feet (or feet and inches, 22'6\") of the room's "
     "walls that face the outdoors: add them up.\n"
     "Wall loss = TD x wall factor x exposed wall length x height; the wall "
     "area includes the windows and doors. Slab loss = TD x slab factor x "
     "exposed wall length.\n"
     "Walls next to an unheated space (garage, porch) are the cold partition, "
     "asked later.",
     "22 for a corner room of 12 by 10 feet, 0 for an inside room."},
    {kMainEntryQuestion.tag, "MAIN ENTRY ROOM",
     "Type + (plus) for yes when the house's main outside door opens into "
     "this room; anything else, or Enter alone, means no. Only the first "
     "character counts; * backs up to {EXPOSED WALL LENGTH} (asked again, it offers its "
     "answer).\n"
     "The door lets in outside air, so the main entry room gets a higher air "
     "change factor: 0.027 weather-stripped, 0.036 not, in place of the "
     "value from the walls with openings. A room with 3 walls with openings "
     "and an opening over 70 sq ft gets 0.036 / 0.054 instead.",
     "+ for the room of the front door, Enter alone for the others."},
    {kWeatherstripQuestion.tag, "WEATHER-STRIPPING OR STORM SASH",
     "Type + (plus) for yes when the windows and doors are weather-stripped "
     "or have storm sash; anything else means no; * backs up to {EXPOSED WALL LENGTH}.\n"
     "It sets the exposed opening (glass) factor: 0.56 with (about the "
     "U-value of double glazing), 1.13 without "
     "(single glass). It also gives the lower air change factors: 0.012 / "
     "0.018 / 0.027 for 1 / 2 / 3 walls with openings instead of 0.018 / "
     "0.027 / 0.036, and 0.027 instead of 0.036 for the main entry room.",
     "+ with weather-stripping or storm sash, Enter alone without."},
    {kWallsWithOpeningsQuestion.tag, "WALLS WITH OPENINGS",
     "The number of the room's outside walls that have windows or doors, a "
     "whole number from 0 to 3; * backs up to {EXPOSED WALL LENGTH}.\n"
     "Each wall with openings lets in more outside air, so the count chooses "
     "the air change factor: weather-stripped 0.012 / 0.018 / 0.027 for 1 / 2 "
     "/ 3 walls, not weather-stripped 0.018 / 0.027 / 0.036. Here 0 or fewer "
     "gives 0, more than 3 the value of 3, and the main entry room's value "
     "replaces either.",
     "1 for windows on one outside wall, 2 for a corner room."},
    {kOpeningHeightQuestion.tag, "HEIGHT OF OPENING",
     "The height in feet (or feet and inches, 6'8\") of one window or outside "
     "door of the room; its width is asked next. Give every opening in turn; "
     "Enter alone (or 0) ends the list; * backs up to {EXPOSED WALL LENGTH}.\n"
     "Height x width of all openings add up to the glass area. Glass loss = "
     "TD x (opening factor - wall factor) x glass area. With 3 or more walls "
     "with openings, an opening over 70 sq ft raises the air change factor.",
     "5 or 60\" for a window 60 inches high, 6.67 or 6'8\" for a door."},
    {kOpeningWidthQuestion.tag, "WIDTH OF OPENING",
     "The width in feet (or feet and inches) of the opening whose height was "
     "just given: a window 60 by 36 inches is height 5, width 3. Enter alone "
     "(or 0) ends the list and drops this opening; * backs up to {EXPOSED WALL LENGTH}.\n"
     "The opening's area, height x width, is added to the glass area: glass "
     "loss = TD x (opening factor - wall factor) x glass area. With 3 or more "
     "walls with openings (exactly 3 in the main entry room), an area over 70 "
     "sq ft sets the air change factor to 0.036 weather-stripped, 0.054 not.",
     "3 or 36\" for a window or door 36 inches wide."},
    {roomQuestionTag("AIR CHANGE FACTOR?"), "AIR CHANGE FACTOR",
     "Set by the openings answers; a number typed here replaces it for this "
     "room (* backs up to {MAIN ENTRY ROOM}, then {EXPOSED WALL LENGTH}). 0.018 BTU per cu ft per degree F is "
     "one air change an hour: 0.012 is 2/3 of one, 0.036 two, 0.054 three.\n"
     "Weather-stripped: 0.012 / 0.018 / 0.027 for 1 / 2 / 3 walls, main "
     "entry 0.027. Not: 0.018 / 0.027 / 0.036, main entry 0.036. 3 or more "
     "walls (main entry: 3) and an opening over 70 sq ft: 0.036 / 0.054.\n"
     "Infiltration loss = TD x factor x height x length x width.",
     "Enter alone (the factor shown, 0.012 to 0.054, stays)."},
    {roomQuestionTag("CEILING FACTOR?"), "CEILING FACTOR",
     "The U-value of the ceiling: BTU per hour per sq ft per degree F, about "
     "1/R of its insulation (the other layers lower it a little).\n"
     "Ceiling loss = TD x ceiling factor x length x width.",
     "under an attic about 0.6 uninsulated, 0.053 with R-19, 0.033 with R-30, "
     "0.026 with R-38; 0 when a heated room is above."},
    {roomQuestionTag("FLOOR FACTOR?"), "FLOOR FACTOR",
     "The U-value of the floor: BTU per hour per sq ft per degree F.\n"
     "Floor loss = TD x floor factor x length x width, with the full design "
     "TD: over a basement that stays warmer than outside, enter U x (inside "
     "temperature - basement temperature) / TD, as for a cold partition.\n"
     "Enter 0 over a heated space and for a slab on grade (its loss is the "
     "slab factor's).",
     "over a vented crawl space about 0.31 uninsulated, 0.08 with R-11, 0.052 "
     "with R-19; 0 over a heated basement."},
    {roomQuestionTag("SLAB FACTOR?"), "SLAB FACTOR",
     "The heat loss of a concrete slab on grade per linear foot of exposed "
     "edge: BTU per hour per foot per degree F.\n"
     "Slab loss = TD x slab factor x exposed wall length.",
     "about 0.81 for an uninsulated edge, 0.41 with R-5 edge insulation "
     "(ASHRAE perimeter factors); 0 when the room is not on a slab."},
    {roomQuestionTag("PARTITION FACTOR?"), "COLD PARTITION FACTOR",
     "The factor of a wall between this room and an unheated space (garage, "
     "unheated porch, attic knee wall); its length is asked next.\n"
     "Partition loss = TD x factor x partition wall length x height, with the "
     "full design TD. So enter the partition's U-value x (inside temperature "
     "- unheated space temperature) / design TD.",
     "R-11 wall (U 0.09), 70 inside, garage 35, TD 70: 0.09 x 35 / 70 = "
     "0.045; 0 when there is no such wall."},
    {roomQuestionTag("PARTITION WALL LENGTH?"), "PARTITION WALL LENGTH",
     "The length in feet (or feet and inches, 10'6\") of the wall between "
     "this room and an unheated space, whose factor was just given.\n"
     "Partition loss = TD x partition factor x partition wall length x "
     "height.",
     "10 for a wall of 10 feet to the garage; 0 when the room has no such "
     "wall."},
    {roomQuestionTag("WALL FACTOR?"), "WALL FACTOR",
     "The U-value of the exposed outside walls: BTU per hour per sq ft per "
     "degree F.\n"
     "Wall loss = TD x wall factor x exposed wall length x height, openings "
     "included; the glass loss then charges the openings only with the "
     "opening factor minus this factor.",
     "frame wall about 0.27 uninsulated, 0.09 with R-11, 0.075 with R-13, "
     "0.055 with R-19 (ASHRAE Fundamentals)."},
    {roomQuestionTag("EXPOSED OPENING FACTOR?"), "EXPOSED OPENING FACTOR",
     "The U-value of the windows and doors, set by the weather-stripping "
     "answer: 0.56 weather-stripped or with storm sash, 1.13 otherwise. A "
     "number typed here replaces it for this room (* backs up). The window "
     "maker's U-factors: single glazing 1.13, double or storm sash 0.5, low-e "
     "double 0.30, triple 0.20; doors: wood 0.45, insulated steel 0.25.\n"
     "Glass loss = TD x (opening factor - wall factor) x glass area.",
     "Enter alone (the factor shown, 0.56 or 1.13, stays), or 0.30 for low-e."},
    {roomQuestionTag("IF THIS ROOM NEEDS CORRECTION, BACK UP THE SCREEN WITH THE * ?"),
     "CORRECTION OR NEXT ROOM",
     "Type * to back up one question; each further * goes one more back (out "
     "of the openings to {EXPOSED WALL LENGTH}); the questions then come again in order, each "
     "offering its answer: Enter keeps it, typing replaces it, Esc clears it.\n"
     "Any other answer, or Enter alone, finishes the room: it joins the rooms "
     "so far (F2 shows them with the house total) and the next room starts on "
     "a cleared screen.\n"
     "To quit, press Ctrl and Scroll Lock together (or Ctrl+C).",
     "Enter alone for the next room; * to correct an answer."},
});

// One text for each tag, in tag order: a question added to the room steps
// needs its text here, and the tags after it move up by one.
constexpr bool inTagOrder() {
  // Entry i must carry tag kFirstQuestionTag + i: with a first tag of 1, entry 0 is tag 1 and
  // entry 7 is tag 8. helpTextFor relies on this, because it indexes the table without looking at
  // the stored tag.
  for (std::size_t i = 0; i < kHelpTexts.size(); ++i)
    if (kHelpTexts[i].tag != kFirstQuestionTag + static_cast<int>(i)) return false;
  // An empty table would also get here, so this result means something only together with the size
  // check below.
  return true;
}
// The last tag can stand for the number of entries because the tags start at 1. When a new
// question raises kLastQuestionTag, the build stops here until the table has an entry for it.
static_assert(kHelpTexts.size() == static_cast<std::size_t>(kLastQuestionTag));
// With the size check this proves that each tag from kFirstQuestionTag to kLastQuestionTag has
// exactly one entry, at index tag minus kFirstQuestionTag. Two swapped entries would pass the size
// check and fail only here.
static_assert(inTagOrder());

// Finds the entry whose name equals the given text exactly, capitals and blanks included, so "Wall
// Factor" does not find WALL FACTOR. Being constexpr, the same lookup serves the build-time check
// of the prose and withTags at run time, and so both accept the same names.
constexpr const HelpText* namedText(std::string_view name) {
  // The first match wins. Names should therefore stay unique in the table: of two entries with one
  // name, only the one with the lower tag could be reached from a placeholder.
  for (const HelpText& text : kHelpTexts)
    if (text.name == name) return &text;
  // A null result means an unknown name. The build-time check turns it into a failed build,
  // withTags into an exception.
  return nullptr;
}

// A question named in prose is named by a placeholder, never by a tag
// written out: a tag written out goes stale when a question is added.
constexpr bool namesQuestionsByPlaceholder(std::string_view prose) {
  // One pass with two cases: an opening brace must start a known name, and a point followed by
  // digits must not run into a "q". Figures such as 0.036 enter the second case too and pass,
  // since no "q" follows their digits. Other characters are skipped, a lone closing brace
  // included.
  for (std::size_t i = 0; i < prose.size(); ++i) {
    if (prose[i] == '{') {
      // The name lies between the braces, end - i - 1 characters from i + 1. For "{ROOM NAME}" at
      // i = 0 the closing brace is at 10, which gives the 9 characters of ROOM NAME.
      const std::size_t end = prose.find('}', i);
      // The npos test has to come first: it keeps the name's length from being worked out from a
      // brace that is not there.
      if (end == std::string_view::npos || namedText(prose.substr(i + 1, end - i - 1)) == nullptr)
        return false;
      // Moves to the closing brace, and the loop's own step goes past it, so the characters of the
      // name are not scanned again.
      i = end;
    } else if (prose[i] == '.' && i + 1 < prose.size() && prose[i + 1] >= '0' &&
               prose[i + 1] <= '9') {
      // j stops one past the last digit. For ".22q" that is i + 3, on the "q", and the prose is
      // refused; for ".56 with" it is the blank after the 6, and the prose is accepted.
      std::size_t j = i + 1;
      while (j < prose.size() && prose[j] >= '0' && prose[j] <= '9') ++j;
      // The bound is tested first because the digits may end the prose, leaving no character to
      // look at. After a figure that passes, i stays on the point; the loop then walks over the
      // digits, which match neither case.
      if (j < prose.size() && prose[j] == 'q') return false;
    }
  }
  return true;
}
// Covers body and typical, the two fields that helpParagraphs hands to withTags. Once this holds,
// the exception in withTags cannot arise from an entry of this table, only from other prose given
// to it. The name field is not covered, as helpTitle shows it unexpanded.
static_assert(std::ranges::all_of(kHelpTexts,
                                  [](const HelpText& text) {
                                    return namesQuestionsByPlaceholder(text.body) &&
                                           namesQuestionsByPlaceholder(text.typical);
                                  }),
              "a help text names a question by a tag written out, or by an unknown name");

// helpParagraphs puts this in front of the usual answers, so a typical field in the table starts
// with the answer itself and does not repeat the word.
constexpr std::string_view kTypicalLead = "Typical: ";

}  // namespace

// The span refers to the table itself, which has static storage, so it stays valid for the whole
// run and callers may keep pointers to its entries.
std::span<const HelpText> helpTexts() { return kHelpTexts; }

// Goes from tag to entry by position and not by search: tag 1 is index 0 and tag 22 is index 21.
// That is correct only because of the order and size asserted above.
const HelpText* helpTextFor(int tag) {
  // The range has to be tested before indexing. A tag of 0 would give -1, which as a std::size_t
  // becomes a huge index far outside the table.
  if (tag < kFirstQuestionTag || tag > kLastQuestionTag) return nullptr;
  // The pointer leads into the static table, so the caller neither owns it nor has to worry about
  // its lifetime.
  return &kHelpTexts[static_cast<std::size_t>(tag - kFirstQuestionTag)];
}

// Both frames span 13 rows, 7 to 19 and 12 to 24, so a text that fits the window in one place fits
// it in the other too. Changing one frame alone would end that.
PopupFrame popupFrameForTag(int tag) {
  // The bounds are plain numbers and not taken from the question constants, so they have to be
  // changed by hand if the number of title screen questions changes. Row 19 is the last row above
  // those questions, which start at row 20.
  if (tag >= 1 && tag <= 3) return PopupFrame{7, 19};
  return PopupFrame{12, 24};
}

// Copies the prose and swaps each name in braces for its tag: "backs up to {EXPOSED WALL LENGTH}"
// becomes "backs up to .8q". This changes the length of the text, so it has to happen before
// wrapping; helpBodyLines therefore wraps what helpParagraphs has already expanded.
std::string withTags(std::string_view prose) {
  std::string text;
  for (std::size_t i = 0; i < prose.size(); ++i) {
    // Everything outside a placeholder is kept as it stands, including a closing brace that has no
    // opening one.
    if (prose[i] != '{') {
      text += prose[i];
      continue;
    }
    // A missing closing brace and an unknown name both end as a null pointer, so a single test
    // below handles the two.
    const std::size_t end = prose.find('}', i);
    const HelpText* named =
        end == std::string_view::npos ? nullptr : namedText(prose.substr(i + 1, end - i - 1));
    // The message quotes the prose from the opening brace to its end, which shows the place even
    // when the closing brace is what is missing.
    if (named == nullptr)
      throw std::logic_error("no question is named " + std::string(prose.substr(i)));
    // The number comes from the entry found, so when a new question moves the later tags up by
    // one, the prose follows without being edited.
    text += "." + std::to_string(named->tag) + "q";
    // Leaves i on the closing brace for the loop to step over; without this the name would be
    // copied out after its tag.
    i = end;
  }
  return text;
}

// Tag 8 gives "HELP  .8q  EXPOSED WALL LENGTH", with two blanks between the parts. The name is not
// run through withTags, so a placeholder in it would show with its braces.
std::string helpTitle(const HelpText& text) {
  return "HELP  ." + std::to_string(text.tag) + "q  " + std::string(text.name);
}

// Splits the body first and expands the names in each piece afterwards. An empty body gives no
// paragraph, two line breaks in a row give an empty paragraph between them, and a break at the
// very end adds nothing.
std::vector<std::string> helpParagraphs(const HelpText& text) {
  std::vector<std::string> paragraphs;
  // A view into the entry's own text: cutting paragraphs off its front moves the view and copies
  // nothing.
  std::string_view rest = text.body;
  while (!rest.empty()) {
    // When no break is left, end is npos and substr(0, npos) takes all that remains, so the last
    // paragraph needs no case of its own.
    const std::size_t end = rest.find('\n');
    paragraphs.push_back(withTags(rest.substr(0, end)));
    // The npos case must be kept apart: npos + 1 wraps round to 0, substr(0) would return the same
    // text again, and the loop would not end.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  // An entry without usual answers gets no last paragraph, rather than one holding the lead alone.
  if (!text.typical.empty())
    paragraphs.push_back(std::string(kTypicalLead) + withTags(text.typical));
  return paragraphs;
}

// Wraps each paragraph by itself, so that words of two paragraphs do not share a line. The title
// is not among these lines; helpWindowLines passes it on separately.
std::vector<std::string> helpBodyLines(const HelpText& text) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : helpParagraphs(text)) {
    // The width is the same constant for every window. Only the number of rows depends on where
    // the window stands, so these lines can be made before the frame is known.
    const std::vector<std::string> wrapped = wrapText(paragraph, kPopupTextWidth);
    lines.insert(lines.end(), wrapped.begin(), wrapped.end());
  }
  return lines;
}

// The one step here that depends on the window's height. It passes on the complete wrapped text
// with the row count and cuts nothing itself.
std::vector<std::string> helpWindowLines(const HelpText& text, int textRows) {
  return popupPageLines(helpTitle(text), helpBodyLines(text), textRows);
}

}  // namespace roomheat
