#include "survey/help_texts.h"

#include <array>

namespace roomheat {

namespace {

// One entry per question tag. U-values are BTU per hour per square foot per
// degree F (U = 1 / total R) as published in the ASHRAE Handbook of
// Fundamentals; keep every text within the window (the tests check it).
constexpr std::array<HelpText, 22> kHelpTexts{{
    {1, "AVERAGE WATER TEMPERATURE",
     "The average temperature of the water in the baseboard loop, in whole "
     "degrees F: halfway between the boiler's supply and return temperatures.\n"
     "It is shown on each room's totals line beside the baseboard feet. The "
     "feet come from the BTU per foot asked next, so give that rating at this "
     "same water temperature.\n"
     "Typical: 180 (about 190 supply, 170 return). A lower temperature gives "
     "less heat per foot of baseboard, so more feet are needed."},
    {2, "BTU PER LINEAR FOOT OF BASEBOARD",
     "The heat output of one linear foot of the baseboard you will install, in "
     "BTU per hour (a whole number), at the average water temperature just "
     "given.\n"
     "Each room's baseboard feet = total BTUH loss / BTU per foot.\n"
     "Typical: about 550 to 600 BTU per foot at 180 degrees average water for "
     "residential fin-tube baseboard; take the figure from the maker's rating "
     "table (I=B=R rating). A value of 0 gives no feet."},
    {3, "DESIGN TEMPERATURE DIFFERENCE",
     "The difference, in whole degrees F, between the inside temperature you "
     "design for and your locality's outdoor winter design temperature.\n"
     "Every loss is multiplied by it: loss = TD x factor x area, length or "
     "volume, giving BTU per hour on the design day.\n"
     "Example: 70 inside and 0 outside gives 70. Outdoor design temperatures "
     "are listed in the ASHRAE climate tables (the 99% winter value) or by "
     "your local building code."},
    {4, "ROOM NAME",
     "A name for the room, up to 10 characters; longer names are cut to 10. "
     "It is shown in the room table and in the list of rooms so far (F2) and "
     "takes no part in the calculation.\n"
     "Examples: KITCHEN, BEDROOM 2. A name holding a comma must be put "
     "between double quotes.\n"
     "At any room question an answer of * backs up one question."},
    {5, "CEILING HEIGHT",
     "The ceiling height of the room in feet, with decimals (8.5 for 8 feet 6 "
     "inches); for a sloped ceiling use the average height.\n"
     "It enters the infiltration loss (TD x air change factor x height x "
     "length x width), the wall loss (TD x wall factor x exposed wall length x "
     "height) and the cold partition loss (TD x partition factor x partition "
     "wall length x height).\n"
     "Typical: 8 feet."},
    {6, "ROOM LENGTH",
     "The inside length of the room in feet, with decimals.\n"
     "With the width it gives the floor and ceiling area: ceiling loss = TD x "
     "ceiling factor x length x width, floor loss = TD x floor factor x length "
     "x width. With the height as well it gives the room's volume for the "
     "infiltration loss.\n"
     "An L-shaped room can be entered as two rooms."},
    {7, "ROOM WIDTH",
     "The inside width of the room in feet, with decimals.\n"
     "With the length it gives the floor and ceiling area: ceiling loss = TD x "
     "ceiling factor x length x width, floor loss = TD x floor factor x length "
     "x width. With the height as well it gives the room's volume for the "
     "infiltration loss."},
    {8, "EXPOSED WALL LENGTH",
     "The total length in feet of the room's walls that face the outdoors: "
     "add them up (a corner room of 12 by 10 feet has 22).\n"
     "Wall loss = TD x wall factor x exposed wall length x height; the wall "
     "area includes the windows and doors. Slab loss = TD x slab factor x "
     "exposed wall length.\n"
     "Walls next to an unheated space (garage, porch) are not exposed walls; "
     "give them as the cold partition later."},
    {9, "MAIN ENTRY ROOM",
     "Type + (plus) for yes when the house's main outside door opens into "
     "this room; anything else, or Enter alone, means no. Only the first "
     "character counts.\n"
     "The door lets in outside air, so the main entry room gets a higher air "
     "change factor: 0.027 weather-stripped, 0.036 not, in place of the "
     "value from the walls with openings. A room with 3 walls with openings "
     "and an opening over 70 sq ft gets 0.036 / 0.054 instead."},
    {10, "WEATHER-STRIPPING OR STORM SASH",
     "Type + (plus) for yes when the room's windows and doors are "
     "weather-stripped and/or have storm sash; anything else means no.\n"
     "It sets the exposed opening (glass) factor: 0.56 with (about the "
     "U-value of glass with storm sash or double glazing), 1.13 without "
     "(single glass). It also chooses the lower air change factors: 0.012 / "
     "0.018 / 0.027 for 1 / 2 / 3 walls with openings instead of 0.018 / "
     "0.027 / 0.036, and 0.027 instead of 0.036 for the main entry room."},
    {11, "WALLS WITH OPENINGS",
     "The number of the room's outside walls that have windows or doors, a "
     "whole number from 0 to 3.\n"
     "Each wall with openings lets in more outside air, so the count chooses "
     "the air change factor: weather-stripped 0.012 / 0.018 / 0.027 for 1 / 2 "
     "/ 3 walls, not weather-stripped 0.018 / 0.027 / 0.036. In this program 0 "
     "or fewer gives 0 (before the main-entry rule) and more than 3 counts as "
     "3."},
    {12, "HEIGHT OF OPENING",
     "The height in feet of one window or outside door of the room; its width "
     "is asked next. Give every opening in turn; Enter alone (or 0) ends the "
     "list.\n"
     "Height x width of all openings add up to the glass area. Glass loss = "
     "TD x (opening factor - wall factor) x glass area, since the wall loss "
     "already counts the openings as wall. With 3 walls with openings, an "
     "opening over 70 sq ft raises the air change factor."},
    {13, "WIDTH OF OPENING",
     "The width in feet of the opening whose height was just given (3 by 5 "
     "for a window of 36 by 60 inches). Enter alone (or 0) ends the list and "
     "drops this opening.\n"
     "The opening's area, height x width, is added to the glass area: glass "
     "loss = TD x (opening factor - wall factor) x glass area. With 3 walls "
     "with openings, an area over 70 sq ft sets the air change factor to "
     "0.036 weather-stripped, 0.054 not."},
    {14, "AIR CHANGE FACTOR",
     "Already set from the openings answers; your answer leaves it as it is "
     "(* backs up to the openings questions). It is 0.018 BTU per cubic foot "
     "per degree F times the air changes per hour (0.5 to 2).\n"
     "Weather-stripped: 0.012 / 0.018 / 0.027 for 1 / 2 / 3 walls with "
     "openings, main entry 0.027. Not: 0.018 / 0.027 / 0.036, main entry "
     "0.036. 3 walls and an opening over 70 sq ft: 0.036 / 0.054. Here 0 walls "
     "or fewer gives 0 before the main-entry rule; over 3 counts as 3.\n"
     "Infiltration loss = TD x factor x height x length x width."},
    {15, "CEILING FACTOR",
     "The U-value of the ceiling: BTU per hour per sq ft per degree F.\n"
     "Ceiling loss = TD x ceiling factor x length x width.\n"
     "Ceiling under an attic: about 0.6 uninsulated, 0.053 with R-19, 0.033 "
     "with R-30, 0.026 with R-38 (ASHRAE Fundamentals; U = 1 / total R).\n"
     "Enter 0 when a heated room is above."},
    {16, "FLOOR FACTOR",
     "The U-value of the floor: BTU per hour per sq ft per degree F.\n"
     "Floor loss = TD x floor factor x length x width.\n"
     "Floor over an unheated crawl space or basement: about 0.31 uninsulated, "
     "0.08 with R-11, 0.052 with R-19 (ASHRAE Fundamentals).\n"
     "Enter 0 over a heated space and for a slab on grade (its loss is the "
     "slab factor's)."},
    {17, "SLAB FACTOR",
     "The heat loss of a concrete slab on grade per linear foot of exposed "
     "edge: BTU per hour per foot per degree F.\n"
     "Slab loss = TD x slab factor x exposed wall length.\n"
     "About 0.81 for an uninsulated edge, 0.41 with R-5 edge insulation "
     "(ASHRAE perimeter factors).\n"
     "Enter 0 when the room is not on a slab."},
    {18, "COLD PARTITION FACTOR",
     "The factor of a wall between this room and an unheated space (garage, "
     "unheated porch, attic knee wall); its length is asked next.\n"
     "Partition loss = TD x factor x partition wall length x height, with the "
     "full design TD. So enter the partition's U-value x (inside temperature "
     "- unheated space temperature) / design TD.\n"
     "Example: R-11 wall (U 0.09), 70 inside, garage 35, TD 70: 0.09 x 35 / 70 "
     "= 0.045. Enter 0 when there is no such wall."},
    {19, "PARTITION WALL LENGTH",
     "The length in feet of the wall between this room and an unheated space, "
     "whose factor was just given.\n"
     "Partition loss = TD x partition factor x partition wall length x "
     "height.\n"
     "Enter 0 when the room has no such wall."},
    {20, "WALL FACTOR",
     "The U-value of the exposed outside walls: BTU per hour per sq ft per "
     "degree F.\n"
     "Wall loss = TD x wall factor x exposed wall length x height, openings "
     "included; the glass loss then charges the openings only with the "
     "opening factor minus this factor.\n"
     "Frame wall: about 0.27 uninsulated, 0.09 with R-11, 0.075 with R-13, "
     "0.055 with R-19 (ASHRAE Fundamentals)."},
    {21, "EXPOSED OPENING FACTOR",
     "Already set from the weather-stripping answer; your answer leaves it as "
     "it is (* backs up). It is the U-value of the windows and doors: 0.56 "
     "weather-stripped or with storm sash (as double glazing), 1.13 "
     "otherwise (single glass).\n"
     "Glass loss = TD x (opening factor - wall factor) x glass area.\n"
     "After this answer the room's total BTUH loss and its baseboard feet "
     "(total / BTU per foot) are shown."},
    {22, "CORRECTION OR NEXT ROOM",
     "Type * to back up one question; each further * goes one more back, and "
     "the questions then come again in order, so any answer of this room can "
     "be corrected.\n"
     "Any other answer, or Enter alone, finishes the room: it joins the rooms "
     "so far (F2 shows them with the house total) and the next room starts on "
     "a cleared screen.\n"
     "To quit, press Ctrl and Scroll Lock together (or Ctrl+C)."},
}};

}  // namespace

std::span<const HelpText> helpTexts() { return kHelpTexts; }

const HelpText* helpTextFor(int tag) {
  if (tag < kFirstQuestionTag || tag > kLastQuestionTag) return nullptr;
  return &kHelpTexts[static_cast<std::size_t>(tag - kFirstQuestionTag)];
}

PopupFrame popupFrameForTag(int tag) {
  if (tag >= 1 && tag <= 3) return PopupFrame{7, 19};
  return PopupFrame{12, 24};
}

std::string helpTitle(const HelpText& text) {
  return "HELP  ." + std::to_string(text.tag) + "q  " + std::string(text.name);
}

std::vector<std::string> helpWindowLines(const HelpText& text, int textRows) {
  const std::vector<std::string> body = wrapText(text.body, kPopupTextWidth);
  return popupPageLines(helpTitle(text), body, textRows);
}

}  // namespace roomheat
