#include "reference_session.h"

namespace bench {

const std::vector<std::string>& roomAnswers() {
  static const std::vector<std::string> answers = {
      "KITCHEN", "8", "12", "10", "22",
      // step 8: not the main entry, weather-stripped, 2 walls, openings 3 x 5
      // and 4 x 6, then an empty height ends the list
      "", "+", "2", "3", "5", "4", "6", "",
      // step 9 (air change factor, already set) to step 17 (no correction)
      "", "0.1", "0.05", "0.8", "0.25", "10", "0.09", "", ""};
  return answers;
}

const std::vector<std::string>& referenceAnswers() {
  static const std::vector<std::string> answers = [] {
    std::vector<std::string> all = {"180", "600", "70"};
    const std::vector<std::string>& room = roomAnswers();
    all.insert(all.end(), room.begin(), room.end());
    return all;
  }();
  return answers;
}

}  // namespace bench
