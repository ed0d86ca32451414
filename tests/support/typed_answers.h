#pragma once
// Answers typed into the program in a tmux pane, each waiting for the
// question that follows it: the example house and its KITCHEN room.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "support/tmux_session.h"

namespace roomheat::testing {

struct TypedAnswer {
  std::string_view line;
  std::string_view next;  // a text of the question asked next
};

// The house answers: water 180, 600 BTU per foot, TD 70.
inline const std::vector<TypedAnswer> kTypedHouse = {
    {"180", "HOW MANY BTU PER LINEAR FOOT"},
    {"600", "DESIGN TEMPERATURE DIFFERENCE"},
    {"70", "ROOM NAME? .4q"},
};

// The KITCHEN room from its name to its last question.
inline const std::vector<TypedAnswer> kTypedKitchen = {
    {"KITCHEN", "HEIGHT? .5q"},
    {"8", "LENGTH? .6q"},
    {"12", "WIDTH? .7q"},
    {"10", "EXPOSED WALL LENGTH? .8q"},
    {"22", "MAIN ENTRY ROOM"},
    {"", "WEATHERSTRIPPING"},
    {"+", "HOW MANY WALLS"},
    {"2", "HEIGHT OF OPENING # 1"},
    {"3", "WIDTH OF OPENING # 1"},
    {"5", "HEIGHT OF OPENING # 2"},
    {"4", "WIDTH OF OPENING # 2"},
    {"6", "HEIGHT OF OPENING # 3"},
    {"", "AIR CHANGE FACTOR? .14q"},
    {"", "CEILING FACTOR? .15q"},
    {".1", "FLOOR FACTOR? .16q"},
    {".05", "SLAB FACTOR? .17q"},
    {".8", "PARTITION FACTOR? .18q"},
    {".25", "PARTITION WALL LENGTH? .19q"},
    {"10", "WALL FACTOR? .20q"},
    {".09", "EXPOSED OPENING FACTOR? .21q"},
    {"", "IF THIS ROOM NEEDS CORRECTION"},
};

// The answers of several lists, one after the other.
inline std::vector<TypedAnswer> joined(std::initializer_list<std::vector<TypedAnswer>> parts) {
  std::vector<TypedAnswer> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Types one answer line and waits until the question that follows is shown.
inline void answer(TmuxSession& pane, std::string_view line, std::string_view nextQuestion) {
  if (!line.empty()) pane.sendText(line);
  pane.sendKey("Enter");
  ASSERT_TRUE(pane.waitForText(nextQuestion))
      << "after '" << line << "' waiting for '" << nextQuestion << "'";
}

inline void answerAll(TmuxSession& pane, const std::vector<TypedAnswer>& answers) {
  for (const TypedAnswer& a : answers) answer(pane, a.line, a.next);
}

}  // namespace roomheat::testing
