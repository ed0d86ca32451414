#include "screen_sessions.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/cp437.h"
#include "ncurses_replay.h"
#include "reference_session.h"
#include "session_frames.h"
#include "support/example_answers.h"
#include "terminal/frame_writer.h"
#include "terminal/vt_model.h"

namespace bench {

namespace {

using roomheat::Key;
using roomheat::KeyId;

struct Keys {
  std::vector<Key> keys;
  Keys& line(std::string_view text) {
    for (char c : text) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
    keys.push_back(Key::character(13));
    return *this;
  }
  Keys& lines(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) line(text);
    return *this;
  }
  Keys& key(Key k, int times = 1) {
    for (int i = 0; i < times; ++i) keys.push_back(k);
    return *this;
  }
};

const Key kEsc = Key::character(27);
const Key kHelp = Key::function(1);
const Key kRooms = Key::function(2);

struct Session {
  std::string name;
  std::vector<Key> keys;
  std::size_t measuredKey;    // the first key whose frames count
  std::string_view endsWith;  // the last screen's row 1 starts with this
};

// The rooms window over 30 finished rooms: opened on the last ones, scrolled
// up a row at a time (rows move down), down again, a page each way, to the
// top and the bottom, and closed.
Session roomsWindow() {
  Keys k;
  k.lines(roomheat::testing::exampleHouseAnswers());
  // Rooms of their own names and sizes, so that each row of the list differs.
  for (int room = 0; room < 30; ++room) {
    std::vector<std::string> answers = roomAnswers();
    answers[0] = "ROOM " + std::to_string(room + 1);
    answers[1] = std::to_string(7 + room % 5);
    answers[2] = std::to_string(10 + room);
    k.lines(answers);
  }
  const std::size_t measured = k.keys.size();
  k.key(kRooms)
      .key(Key::named(KeyId::Up), 20)
      .key(Key::named(KeyId::Down), 20)
      .key(Key::named(KeyId::PageUp), 2)
      .key(Key::named(KeyId::PageDown), 2)
      .key(Key::named(KeyId::Home))
      .key(Key::named(KeyId::End))
      .key(kEsc);
  return {"rooms window scrolled both ways, 30 rooms", k.keys, measured, "      ROOM NAME? .4q"};
}

// Two refused answers at each house question (the title screen scrolls by
// two rows for each), then the answers.
Session refusedHouseAnswers() {
  Keys k;
  for (const std::string& answer : roomheat::testing::exampleHouseAnswers())
    k.line("1,2").line("9x9,1").line(answer);
  return {"refused house answers, two at each", k.keys, 0, "      ROOM NAME? .4q"};
}

// The help window opened and closed at every question of the house and the
// room, then each answer.
Session helpEverywhere() {
  Keys k;
  for (const std::vector<std::string>* part :
       {&roomheat::testing::exampleHouseAnswers(), &roomAnswers()}) {
    for (const std::string& answer : *part) k.key(kHelp).key(kEsc).line(answer);
  }
  return {"help window at every question", k.keys, 0, "      ROOM NAME? .4q"};
}

// The room to its last question, five back-ups to the slab factor, and the
// last answers again; the answers typed with editing keys on the way.
Session backUps() {
  const std::vector<std::string>& room = roomAnswers();
  Keys k;
  k.lines(roomheat::testing::exampleHouseAnswers());
  for (std::size_t i = 0; i + 1 < room.size(); ++i) {
    // Each answer typed with a slip mended: a wrong character and Backspace.
    const std::string& answer = room[i];
    if (!answer.empty()) {
      for (char c : answer.substr(0, answer.size() - 1))
        k.key(Key::character(static_cast<std::uint8_t>(c)));
      k.key(Key::character('9')).key(Key::character(8));
      k.key(Key::character(static_cast<std::uint8_t>(answer.back())));
    }
    k.key(Key::character(13));
  }
  for (int i = 0; i < 5; ++i) k.line("*");
  k.lines(std::vector<std::string>(room.end() - 6, room.end()));
  return {"a room edited, with five back-ups", k.keys, 0, "      ROOM NAME? .4q"};
}

bool startsWith(const roomheat::ScreenGrid& grid, std::string_view text) {
  for (std::size_t c = 0; c < text.size(); ++c)
    if (grid[0][c] != static_cast<std::uint8_t>(text[c])) return false;
  return true;
}

bool showsGrid(const roomheat::testing::VtModel& screen, const roomheat::ScreenGrid& grid) {
  if (!screen.problems.empty()) return false;
  for (int r = 1; r <= roomheat::kScreenRows; ++r)
    for (int c = 1; c <= roomheat::kScreenColumns; ++c)
      if (screen.at(r, c) != roomheat::cp437CodePoint(grid[r - 1][c - 1])) return false;
  return true;
}

ScreenSessionResult measure(const Session& session) {
  ScreenSessionResult result;
  result.name = session.name;
  std::size_t first = 0;
  const std::vector<SessionFrame> frames = keyedFrames(session.keys, session.measuredKey, first);
  if (frames.empty()) return result;
  result.frames = frames.size() - first;
  result.reached = startsWith(frames.back().cells, session.endsWith);

  roomheat::FrameWriter writer({roomheat::kScreenRows, roomheat::kScreenColumns});
  roomheat::testing::VtModel screen(roomheat::kScreenRows, roomheat::kScreenColumns);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::string bytes = writer.frame(frames[i].cells, frames[i].cursor);
    screen.apply(bytes);
    if (i >= first) result.bytes += bytes.size();
  }
  const NcursesReplay curses = replayThroughNcurses(frames);
  const std::vector<std::size_t> changed = changedCellBytes(frames, true);
  for (std::size_t i = first; i < changed.size(); ++i) result.changedCells += changed[i];
  if (const char* dump = std::getenv("BENCH_SCREEN_FRAMES"); dump && session.name.find(dump) == 0) {
    roomheat::FrameWriter again({roomheat::kScreenRows, roomheat::kScreenColumns});
    std::size_t at = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      std::string b = again.frame(frames[i].cells, frames[i].cursor);
      std::string n = curses.output.substr(at, curses.perFrame[i]);
      at += curses.perFrame[i];
      if (i + 1 < first) continue;
      auto show = [](const std::string& x) {
        std::string o;
        for (char ch : x)
          o += ch == 27 ? std::string("\\e") : ch == '\n' ? std::string("\\n") : std::string(1, ch);
        return o;
      };
      std::fprintf(stderr, "frame %zu: %zu / %zu\n  ours: %s\n  ncur: %s\n", i, b.size(), n.size(),
                   show(b).c_str(), show(n).c_str());
    }
  }
  for (std::size_t i = first; i < curses.perFrame.size(); ++i)
    result.cursesBytes += curses.perFrame[i];
  // From the first frame on, ncurses is counted with the set-up that gives
  // the terminal the state the program's first frame gives it.
  if (first == 0) result.cursesBytes += curses.stateSetup.size();
  roomheat::testing::VtModel cursesScreen(roomheat::kScreenRows, roomheat::kScreenColumns);
  cursesScreen.apply(curses.output);
  result.programMatches = showsGrid(screen, frames.back().cells);
  result.cursesMatches = showsGrid(cursesScreen, frames.back().cells);
  return result;
}

}  // namespace

std::vector<ScreenSessionResult> measureScreenSessions() {
  std::vector<ScreenSessionResult> results;
  for (const Session& session : {roomsWindow(), refusedHouseAnswers(), helpEverywhere(), backUps()})
    results.push_back(measure(session));
  return results;
}

}  // namespace bench
