#pragma once
// Answers typed into the program in a tmux pane, each waiting for the
// question that follows it: the example house and its KITCHEN room, their
// lines read from the example answer file.

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/example_answers.h"
#include "support/tmux_session.h"

namespace roomheat::testing {

struct TypedAnswer {
  std::string_view line;
  std::string_view next;  // a text of the question asked next
};

// Pairs each answer line with the question that follows it; the lines stay
// where they are, the answers only view them. When the example file and the
// questions differ in number (a question added to the program, its answer
// added to the example), the unpaired answers wait for a text no screen
// shows, so each test that types them fails and says why.
inline constexpr std::string_view kUnpairedAnswer =
    "(the example answers and the questions after them differ in number)";
inline std::vector<TypedAnswer> typedAnswers(std::span<const std::string> lines,
                                             std::initializer_list<std::string_view> nexts) {
  std::vector<TypedAnswer> typed;
  auto next = nexts.begin();
  for (const std::string& line : lines)
    typed.push_back({line, next != nexts.end() ? *next++ : kUnpairedAnswer});
  if (next != nexts.end()) typed.push_back({"", kUnpairedAnswer});
  return typed;
}

// The house answers: water 180, 600 BTU per foot, TD 70.
inline const std::vector<TypedAnswer> kTypedHouse =
    typedAnswers(exampleHouseAnswers(), {
                                            "HOW MANY BTU PER LINEAR FOOT",
                                            "DESIGN TEMPERATURE DIFFERENCE",
                                            "ROOM NAME? .4q",
                                        });

// The KITCHEN room from its name to its last question.
inline const std::vector<TypedAnswer> kTypedKitchen = [] {
  const std::vector<std::string>& room = kitchenRoomAnswers();
  return typedAnswers(std::span(room).first(room.size() - 1), {
                                                                  "HEIGHT? .5q",
                                                                  "LENGTH? .6q",
                                                                  "WIDTH? .7q",
                                                                  "EXPOSED WALL LENGTH? .8q",
                                                                  "MAIN ENTRY ROOM",
                                                                  "WEATHERSTRIPPING",
                                                                  "HOW MANY WALLS",
                                                                  "HEIGHT OF OPENING # 1",
                                                                  "WIDTH OF OPENING # 1",
                                                                  "HEIGHT OF OPENING # 2",
                                                                  "WIDTH OF OPENING # 2",
                                                                  "HEIGHT OF OPENING # 3",
                                                                  "AIR CHANGE FACTOR? .14q",
                                                                  "CEILING FACTOR? .15q",
                                                                  "FLOOR FACTOR? .16q",
                                                                  "SLAB FACTOR? .17q",
                                                                  "PARTITION FACTOR? .18q",
                                                                  "PARTITION WALL LENGTH? .19q",
                                                                  "WALL FACTOR? .20q",
                                                                  "EXPOSED OPENING FACTOR? .21q",
                                                                  "IF THIS ROOM NEEDS CORRECTION",
                                                              });
}();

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
