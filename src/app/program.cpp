#include "app/program.h"

#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

#include "app/error_report.h"
#include "app/exit_signals.h"
#include "app/program_end.h"
#include "app/replay_display.h"
#include "app/startup_checks.h"
#include "app/wired_survey.h"
#include "console/console.h"
#include "console/message_catalogue.h"
#include "terminal/cp437.h"
#include "terminal/piped_keys.h"
#include "terminal/plain_page_display.h"
#include "terminal/raw_mode.h"
#include "terminal/signal_wakeup.h"
#include "terminal/terminal_display.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

namespace {

constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;
constexpr int kErrorFd = STDERR_FILENO;

// An exception that is neither a StopSignal nor a lack of memory escaped the
// survey: reported as an internal error, a number without a text of its own.
constexpr ErrorNumber kInternalError = 51;

struct Streams {
  bool inputIsTerminal;
  bool outputIsTerminal;
};

class PlainPageLines : public PlainLines {
 public:
  explicit PlainPageLines(PlainPageDisplay& display) : display_(display) {}
  void writePage(const ScreenGrid& cells) override { display_.writePage(cells); }
  void writeLine(std::string_view line) override { display_.writeLine(line); }

 private:
  PlainPageDisplay& display_;
};

// Everything one run uses, built before the terminal is touched so that a
// lack of memory ends the run as a start-up failure.
struct Session {
  explicit Session(Streams streams) : streams(streams) {
    // The terminal speaks the locale's character set: glyphs go out as UTF-8
    // or as ASCII stand-ins, typed bytes are read in it.
    const LocaleCharset charset = localeCharset();
    if (streams.outputIsTerminal) {
      useGlyphSet(charset.utf8 ? GlyphSet::Utf8 : GlyphSet::AsciiStandIns);
      terminalDisplay = std::make_unique<TerminalDisplay>(kOutputFd,
                                                          displaySize(terminalSize(kOutputFd)));
      shown = std::make_unique<ReplayDisplay>(*terminalDisplay);
    } else {
      plainDisplay = std::make_unique<PlainPageDisplay>(kOutputFd);
      plainLines = std::make_unique<PlainPageLines>(*plainDisplay);
      shown = std::make_unique<ReplayDisplay>(*plainDisplay);
    }
    if (streams.inputIsTerminal) {
      terminalKeys = std::make_unique<TerminalKeys>(kInputFd, charset);
      keys = terminalKeys.get();
    } else {
      pipedKeys = std::make_unique<PipedKeys>(kInputFd);
      keys = pipedKeys.get();
    }
    console = std::make_unique<Console>(*keys, *shown);
    wired = std::make_unique<WiredSurvey>(*console);
  }

  // Raw mode, the signal handlers and the repaint after a continue.
  void takeTerminal() {
    if (terminalKeys) {
      initSignalWakeup();
      terminalKeys->setWakeupHandler([this] {
        if (takeContinuedNotice() && terminalDisplay) terminalDisplay->repaintAll();
        shown->presentAgain();
      });
    }
    if (terminalDisplay) installResizeHandler(*terminalDisplay);
    // The handlers come first, so that a signal arriving just after raw mode
    // is taken still puts the terminal back (restore does nothing before).
    installExitSignalHandlers(terminalKeys ? &rawMode : nullptr, terminalDisplay ? kOutputFd : -1);
    if (terminalKeys && rawMode.enter(kInputFd)) rawModeTaken = true;
  }

  // The handlers go first, so that a continue arriving now cannot take raw
  // mode again after the settings have been put back.
  void giveTerminalBack() {
    releaseExitSignalHandlers();
    if (terminalDisplay) terminalDisplay->restoreDisplay();
    if (rawModeTaken) rawMode.restore();
  }

  ProgramEnd makeEnd() {
    EndPorts ports{console->screen(), *keys, *shown};
    ports.plainOutput = plainLines.get();
    ports.inputIsTerminal = streams.inputIsTerminal;
    ports.closingPages = [this] { return summaryPages(wired->rooms); };
    ports.pause = keyPromptPause;
    ports.restoreTerminal = [this] { giveTerminalBack(); };
    return ProgramEnd(std::move(ports));
  }

  Streams streams;
  std::unique_ptr<TerminalDisplay> terminalDisplay;
  std::unique_ptr<PlainPageDisplay> plainDisplay;
  std::unique_ptr<PlainPageLines> plainLines;
  std::unique_ptr<ReplayDisplay> shown;
  std::unique_ptr<TerminalKeys> terminalKeys;
  std::unique_ptr<PipedKeys> pipedKeys;
  KeySource* keys = nullptr;
  std::unique_ptr<Console> console;
  std::unique_ptr<WiredSurvey> wired;
  RawMode rawMode;
  bool rawModeTaken = false;
};

// The survey until it stops, and its end. Every way out of the survey ends
// here; nothing below ends the program by itself.
int runSurveyToItsEnd(Session& session) {
  ProgramEnd end = session.makeEnd();
  session.takeTerminal();
  const auto stepField = [&session] { return stepLocationField(session.wired->state.step); };
  try {
    session.wired->survey.run();
  } catch (const StopSignal& stop) {
    return end.endBy(stop, stepField());
  } catch (const std::bad_alloc&) {
    return end.endBy(StopSignal(kOutOfMemory, Operation::None), stepField());
  } catch (...) {
    return end.endBy(StopSignal(kInternalError, Operation::None), stepField());
  }
}

}  // namespace

int runProgram() {
  // A closed output pipe is a failed write, not a death: the run then ends
  // quietly through its own end, with status 0 (also a start-up message).
  ::signal(SIGPIPE, SIG_IGN);
  std::setlocale(LC_CTYPE, "");  // for the terminal's character set only
  if (!standardStreamsUsable(kInputFd, kOutputFd)) {
    const int fd = standardStreamsUsable(kOutputFd, kOutputFd) ? kOutputFd : kErrorFd;
    writeStartupFailure(fd, isTerminal(fd), kStreamsUnusable);
    return 0;
  }
  const Streams streams{isTerminal(kInputFd), isTerminal(kOutputFd)};
  if (streams.outputIsTerminal) {
    if (auto failure = checkTerminal(terminalSize(kOutputFd), std::getenv("TERM"))) {
      writeStartupFailure(kOutputFd, true, *failure);
      return 0;
    }
  }
  std::unique_ptr<Session> session;
  try {
    session = std::make_unique<Session>(streams);
  } catch (const std::bad_alloc&) {
    writeStartupFailure(kOutputFd, streams.outputIsTerminal, kOutOfMemory);
    return 0;
  }
  return runSurveyToItsEnd(*session);
}

}  // namespace roomheat
