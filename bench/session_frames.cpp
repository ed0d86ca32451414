/*
 * Runs the survey in process on scripted keys, keeps a copy of each grid and cursor it presents,
 * and prices those frames by the glyphs that changed. A key source feeds the console, and the
 * recording display appends to a vector owned by the running function. Once the script is used up
 * the source returns nullopt, and the run ends in a caught StopSignal with the frames so far
 * intact.
 */
#include "session_frames.h"

#include <deque>

#include "console/console.h"
#include "console/cp437.h"
#include "console/stop_signal.h"
#include "survey/survey.h"
#include "survey/wired_survey.h"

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
  void discardTypeAhead() override { keys_.clear(); }

 private:
  std::deque<roomheat::Key> keys_;
};

// Given keys one at a time; marks how many frames came before a chosen key.
class KeyedKeys : public roomheat::KeySource {
 public:
  // Keeps references to the key list, the frame vector and the caller's counter, so all three must
  // outlive this object.
  KeyedKeys(const std::vector<roomheat::Key>& keys, std::size_t measuredKey,
            const std::vector<SessionFrame>& frames, std::size_t& firstMeasured)
      : keys_(keys), measuredKey_(measuredKey), frames_(frames), firstMeasured_(firstMeasured) {}
  std::optional<roomheat::Key> nextKey() override {
    if (next_ >= keys_.size()) return std::nullopt;
    // Counted before the key is handed over: with 3 frames recorded at this point, the first frame
    // the key causes has index 3.
    if (next_ == measuredKey_) firstMeasured_ = frames_.size();
    return keys_[next_++];
  }
  bool keyWaiting() override { return false; }
  // Skips to the end, so the next request returns nullopt; a measured key not yet taken is then
  // never marked.
  void discardTypeAhead() override { next_ = keys_.size(); }

 private:
  const std::vector<roomheat::Key>& keys_;
  std::size_t measuredKey_;
  const std::vector<SessionFrame>& frames_;
  std::size_t& firstMeasured_;
  std::size_t next_ = 0;
};

class RecordingDisplay : public roomheat::Display {
 public:
  explicit RecordingDisplay(std::vector<SessionFrame>& frames) : frames_(frames) {}
  void present(const roomheat::ScreenGrid& cells, const roomheat::CursorView& cursor) override {
    frames_.push_back({cells, cursor});
  }
  void bell() override {}

 private:
  std::vector<SessionFrame>& frames_;
};

}  // namespace

std::vector<SessionFrame> sessionFrames(const std::vector<std::string>& answers) {
  std::vector<SessionFrame> frames;
  OneAtATimeKeys keys(answers);
  RecordingDisplay display(frames);
  roomheat::Console console(keys, display);
  roomheat::SurveyState state;
  try {
    roomheat::runSurvey(state, console);
  } catch (const roomheat::StopSignal&) {
    // the keys have run out: the session is over
  }
  return frames;
}

std::vector<SessionFrame> keyedFrames(const std::vector<roomheat::Key>& keys,
                                      std::size_t measuredKey, std::size_t& firstMeasured) {
  std::vector<SessionFrame> frames;
  // Stays 0 when the measured key is never reached, which makes every frame count as measured.
  firstMeasured = 0;
  KeyedKeys source(keys, measuredKey, frames, firstMeasured);
  RecordingDisplay display(frames);
  roomheat::Console console(source, display);
  // As the program runs it: the windows follow the keys.
  roomheat::WiredSurvey wired(console);
  try {
    wired.survey.run();
  } catch (const roomheat::StopSignal&) {
    // the keys have run out: the session is over
  }
  return frames;
}

// Compares code points, so two cell codes with the same glyph cost nothing. 'A' becoming 'B' adds
// 1 byte, and a box-drawing glyph adds 3. 'A' becoming a blank adds 1 with goneBlank, otherwise 0.
std::vector<std::size_t> changedCellBytes(const std::vector<SessionFrame>& frames, bool goneBlank) {
  std::vector<std::size_t> bound;
  roomheat::ScreenGrid shown;
  for (auto& row : shown) row.fill(' ');
  for (const SessionFrame& frame : frames) {
    std::size_t bytes = 0;
    for (int r = 0; r < roomheat::kScreenRows; ++r) {
      for (int c = 0; c < roomheat::kScreenColumns; ++c) {
        const char32_t now = roomheat::cp437CodePoint(frame.cells[r][c]);
        if ((goneBlank || now != U' ') && now != roomheat::cp437CodePoint(shown[r][c])) {
          bytes += roomheat::cp437Glyph(frame.cells[r][c]).size();
        }
      }
    }
    // Taken over whole, uncounted blanks included, so the next frame is compared with what was
    // really on the screen.
    shown = frame.cells;
    bound.push_back(bytes);
  }
  return bound;
}

}  // namespace bench
