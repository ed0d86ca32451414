#pragma once
// The one record the survey works on for the whole run: the house answers,
// the room being entered, its losses, the step being asked and the last
// answer line. Nothing in it is cleared between rooms. And a room's figures
// as its table shows them, which the survey hands on when a room is finished.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "survey/answer_record.h"

namespace roomheat {

// The question being asked: only ever whole numbers, compared by equality.
// 0 to 2 the house questions, 3 to 17 the room questions, 18 closes the room;
// back-up can take it below 3.
using StepNumber = float;

// The last answer line read at a room step.
using AnswerText = std::string;

inline constexpr std::size_t kRoomNameLength = 10;

struct ProjectSettings {
  std::int16_t waterTemperature = 0;
  std::int16_t btuPerFoot = 0;
  std::int16_t designTempDifference = 0;
  friend bool operator==(const ProjectSettings&, const ProjectSettings&) = default;
};

struct RoomRecord {
  std::array<char, kRoomNameLength> name{};
  float height = 0.0f;
  float length = 0.0f;
  float width = 0.0f;
  float exposedWallLength = 0.0f;
  std::array<char, 1> mainEntryAnswer{};
  std::array<char, 1> weatherstripAnswer{};
  std::int16_t wallsWithOpenings = 0;
  float glassArea = 0.0f;
  float airChangeFactor = 0.0f;
  float openingFactor = 0.0f;
  float ceilingFactor = 0.0f;
  float floorFactor = 0.0f;
  float slabFactor = 0.0f;
  float partitionFactor = 0.0f;
  float partitionWallLength = 0.0f;
  float wallFactor = 0.0f;
  // Whether the air change and opening factors were typed at their own
  // questions rather than set by the openings answers.
  bool airChangeFactorTyped = false;
  bool openingFactorTyped = false;
  // The two factors as the openings answers set them, for an answer at
  // their own questions that is not a number: it keeps these, whatever was
  // typed there before.
  float airChangeFactorOfOpenings = 0.0f;
  float openingFactorOfOpenings = 0.0f;
  friend bool operator==(const RoomRecord&, const RoomRecord&) = default;
};

// BTU per hour at the design temperature difference.
struct RoomLosses {
  float infiltration = 0.0f;
  float ceiling = 0.0f;
  float floor = 0.0f;
  float slab = 0.0f;
  float partition = 0.0f;
  float wall = 0.0f;
  float glass = 0.0f;
  float total = 0.0f;
  friend bool operator==(const RoomLosses&, const RoomLosses&) = default;
};

// One opening of the room as answered: height by width, and its area as
// added into the glass area.
struct Opening {
  float height = 0.0f;
  float width = 0.0f;
  float area = 0.0f;
  friend bool operator==(const Opening&, const Opening&) = default;
};

// What the room record keeps only in part: the name as typed, beyond the
// 10 characters of its field, and the openings behind the glass area.
struct RoomAsTyped {
  std::string name;
  // The name as an answer file gave it, in UTF-8, when it holds characters
  // the code page lacks (shown "?" in `name`); empty otherwise.
  std::string givenName;
  std::vector<Opening> openings;
};

// A room as its table showed it: the room being entered, or a finished room
// (its last question answered, just before its screen is cleared).
struct FinishedRoom {
  std::string name;                    // the 10-character name field
  float totalBtuh = 0.0f;              // the total loss at the design TD
  std::optional<float> baseboardFeet;  // none when the table showed no figure
  RoomRecord record{};                 // the answers as they stood at the finish
  RoomLosses losses{};                 // the seven losses and the total
  RoomAsTyped typed{};                 // the whole name and the openings
  // The room's answers as they stand (answers.lines()): the lines that
  // enter it again, and the answers it offers when it is asked again.
  RoomAnswerRecord answers{};
};

struct SurveyState {
  ProjectSettings project;
  RoomRecord room;
  RoomLosses losses;
  StepNumber step = 0.0f;
  AnswerText answer;
  RoomAsTyped typed;  // of the room being entered
  // The lines accepted at the house questions, in their order; and the
  // answers of the room being entered as they stand.
  std::array<std::optional<std::string>, 3> houseAnswers{};
  RoomAnswerRecord answers;
};

}  // namespace roomheat
