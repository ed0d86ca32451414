/*
 * Adds up the UTF-8 bytes of the cells that change while the survey runs in this process on
 * scripted keys. The answers become a queue that the console reads from, and the display compares
 * each presented grid with the one it kept. The display writes its counts straight into the
 * caller's FrameBound through a reference, so that object must outlive it. An empty queue yields
 * no key, and the StopSignal that then leaves the survey is the normal end.
 */
#include "frame_bound.h"

#include <deque>

#include "console/console.h"
#include "console/stop_signal.h"
#include "survey/survey.h"
#include "terminal/cp437.h"

namespace bench {

namespace {

// Keys typed one at a time: none is ever waiting behind the one being read.
class OneAtATimeKeys : public roomheat::KeySource {
 public:
  explicit OneAtATimeKeys(const std::vector<std::string>& answers) {
    for (const std::string& line : answers) {
      for (char c : line) keys_.push_back(roomheat::Key::character(static_cast<std::uint8_t>(c)));
      keys_.push_back(roomheat::Key::character(13));
    }
  }
  std::optional<roomheat::Key> nextKey() override {
    if (keys_.empty()) return std::nullopt;
    roomheat::Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool keyWaiting() override { return false; }
  // Drops all answers still queued, so the next read finds no key.
  void discardTypeAhead() override { keys_.clear(); }

 private:
  std::deque<roomheat::Key> keys_;
};

class DiffingDisplay : public roomheat::Display {
 public:
  explicit DiffingDisplay(FrameBound& bound) : bound_(bound) {
    for (auto& row : shown_) row.fill(' ');
  }
  void present(const roomheat::ScreenGrid& cells, const roomheat::CursorView&) override {
    std::size_t bytes = 0;
    for (int r = 0; r < roomheat::kScreenRows; ++r) {
      for (int c = 0; c < roomheat::kScreenColumns; ++c) {
        // Glyphs are compared, not byte codes: two codes drawn alike cost nothing.
        if (roomheat::cp437CodePoint(cells[r][c]) != roomheat::cp437CodePoint(shown_[r][c])) {
          // A letter adds one byte, a box-drawing line three.
          bytes += roomheat::cp437Glyph(cells[r][c]).size();
        }
      }
    }
    shown_ = cells;
    for (int r = 0; r < roomheat::kScreenRows; ++r) {
      for (int c = 0; c < roomheat::kScreenColumns; ++c) {
        bound_.lastScreen[r][c] = roomheat::cp437CodePoint(cells[r][c]);
      }
    }
    // A flush that changes nothing still adds a zero, which keeps the index equal to the flush
    // number.
    bound_.perFrame.push_back(bytes);
    bound_.bytes += bytes;
  }
  void bell() override {}
  void roomFinished(const roomheat::ScreenGrid&) override {}

 private:
  FrameBound& bound_;
  roomheat::ScreenGrid shown_{};
};

}  // namespace

FrameBound frameBoundFor(const std::vector<std::string>& answers) {
  FrameBound bound;
  OneAtATimeKeys keys(answers);
  DiffingDisplay display(bound);
  roomheat::Console console(keys, display);
  roomheat::SurveyState state;
  try {
    roomheat::runSurvey(state, console);
  } catch (const roomheat::StopSignal&) {
    // the keys have run out: the session is over
  }
  return bound;
}

}  // namespace bench
