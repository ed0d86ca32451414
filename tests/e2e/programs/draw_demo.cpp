// A small program on the terminal layer for the end-to-end test: draws texts
// and code-page glyphs at fixed cells, waits for a key with the cursor shown,
// shows that key's id and code, and ends on the next key with the terminal
// as it found it.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/screen.h"
#include "terminal/raw_mode.h"
#include "terminal/terminal_display.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_probe.h"

using namespace roomheat;

int main() {
  RawMode raw;
  raw.enter(STDIN_FILENO);
  TerminalDisplay display(STDOUT_FILENO,
                          terminalSize(STDOUT_FILENO).value_or(TerminalSize{25, 80}));
  TerminalKeys keys(STDIN_FILENO);

  Screen screen;
  screen.clearTextWindow();
  screen.placeCursor(3, 10);
  screen.putText("HEAT LOSS");
  screen.placeCursor(5, 1);
  for (int i = 0; i < 20; ++i) screen.putCharacter(196);
  screen.placeCursor(6, 30);
  screen.putText(
      "Caf\x82 \xf8"
      "F");
  screen.placeCursor(25, 71);
  screen.putText("BOTTOM END");  // ends in the bottom-right cell
  screen.placeCursor(10, 5);
  display.present(screen.cells(), screen.cursorView(true, CursorShape::Underline));

  auto key = keys.nextKey();
  char line[64];
  std::snprintf(line, sizeof line, "KEY %d %d", key ? static_cast<int>(key->id) : -1,
                key ? key->code : 0);
  screen.placeCursor(12, 1);
  screen.putText(line);
  display.present(screen.cells(), screen.cursorView(false, CursorShape::Underline));

  keys.nextKey();
  display.restoreDisplay();
  raw.restore();
  return 0;
}
