#include "reference_session.h"

#include "support/example_answers.h"

namespace bench {

// The KITCHEN of the example answers: not the main entry, weather-stripped,
// 2 walls, openings 3 x 5 and 4 x 6, no correction.
const std::vector<std::string>& roomAnswers() { return roomheat::testing::kitchenRoomAnswers(); }

const std::vector<std::string>& referenceAnswers() {
  static const std::vector<std::string> answers = [] {
    std::vector<std::string> all = roomheat::testing::exampleHouseAnswers();
    const std::vector<std::string>& room = roomAnswers();
    all.insert(all.end(), room.begin(), room.end());
    return all;
  }();
  return answers;
}

}  // namespace bench
