#pragma once
// Test doubles for the console's ports: keys fed from a list, a display that
// remembers what it was shown.

#include <deque>
#include <string_view>
#include <vector>

#include "console/ports.h"

namespace roomheat::testing {

class ScriptedKeys : public KeySource {
 public:
  ScriptedKeys() = default;
  // Each character of the text is one key (13 is Enter).
  explicit ScriptedKeys(std::string_view typed) { type(typed); }

  void type(std::string_view typed) {
    for (char c : typed) keys_.push_back(Key::character(static_cast<std::uint8_t>(c)));
  }
  // A line of text followed by Enter.
  void typeLine(std::string_view line) {
    type(line);
    press(Key::character(13));
  }
  void press(Key key) { keys_.push_back(key); }

  std::optional<Key> nextKey() override {
    if (keys_.empty()) return std::nullopt;
    Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  // With `waitingReported` false, keys are delivered as if typed one by one
  // (no key is ever waiting); by default all scripted keys count as typed ahead.
  bool keyWaiting() override { return waitingReported && !keys_.empty(); }
  void discardTypeAhead() override {
    ++discards;
    keys_.clear();
  }

  bool waitingReported = true;
  int discards = 0;
  std::size_t remaining() const { return keys_.size(); }

 private:
  std::deque<Key> keys_;
};

class RecordingDisplay : public Display {
 public:
  void present(const ScreenGrid& cells, const CursorView& cursor) override {
    ++presents;
    lastCells = cells;
    lastCursor = cursor;
  }
  void bell() override { ++bells; }

  int presents = 0;
  int bells = 0;
  ScreenGrid lastCells{};
  CursorView lastCursor{};
};

}  // namespace roomheat::testing
