#include "app/program.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "app/answer_file.h"
#include "app/answer_file_rules.h"
#include "app/answer_saver.h"
#include "app/command_line.h"
#include "app/csv_report.h"
#include "app/error_report.h"
#include "app/exit_signals.h"
#include "app/program_end.h"
#include "app/replay_display.h"
#include "app/resume_keys.h"
#include "app/silent_display.h"
#include "app/startup_checks.h"
#include "app/wired_survey.h"
#include "console/console.h"
#include "console/message_catalogue.h"
#include "terminal/fd_writer.h"
#include "terminal/piped_keys.h"
#include "terminal/plain_page_display.h"
#include "terminal/raw_mode.h"
#include "terminal/signal_wakeup.h"
#include "terminal/terminal_display.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

namespace {

constexpr int kStandardInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;
constexpr int kErrorFd = STDERR_FILENO;

// An exception that is neither a StopSignal nor a lack of memory escaped the
// survey: reported as an internal error, a number without a text of its own.
constexpr ErrorNumber kInternalError = 51;

struct Streams {
  int inputFd;            // where the keys come from: standard input or the answer file
  bool inputIsTerminal;   // the keys are typed
  bool outputIsTerminal;
  ReportFormat format;
  std::string answerName;  // the answer file as messages name it
  // --save and --resume: the file the answers are appended to (fd -1: none)
  // and, for --resume, its answers to replay first (fd -1: none).
  SaveFile saveFile;
  int savedAnswersFd = -1;
};

void tellUser(std::string_view message) {
  std::string line(message);
  line += '\n';
  writeAll(kErrorFd, line);  // nothing more can be done when it fails
}

class PlainPageLines : public PlainLines {
 public:
  explicit PlainPageLines(PlainPageDisplay& display) : display_(display) {}
  void writePage(const ScreenGrid& cells) override { display_.writePage(cells); }
  void writeLine(std::string_view line) override { display_.writeLine(line); }
  void flush() override { display_.flush(); }

 private:
  PlainPageDisplay& display_;
};

// Everything one run uses, built before the terminal is touched so that a
// lack of memory ends the run as a start-up failure.
struct Session {
  explicit Session(Streams given) : streams(std::move(given)) {
    const int kInputFd = streams.inputFd;
    if (streams.format == ReportFormat::Csv) {
      silentDisplay = std::make_unique<SilentDisplay>();
      shown = std::make_unique<ReplayDisplay>(*silentDisplay);
    } else if (streams.outputIsTerminal) {
      terminalDisplay = std::make_unique<TerminalDisplay>(kOutputFd,
                                                          displaySize(terminalSize(kOutputFd)));
      shown = std::make_unique<ReplayDisplay>(*terminalDisplay);
    } else {
      plainDisplay = std::make_unique<PlainPageDisplay>(kOutputFd);
      plainLines = std::make_unique<PlainPageLines>(*plainDisplay);
      shown = std::make_unique<ReplayDisplay>(*plainDisplay);
    }
    if (streams.savedAnswersFd >= 0) {
      // --resume: the saved answers first, unseen; the terminal once they
      // are used up.
      heldDisplay = std::make_unique<HeldDisplay>(*terminalDisplay);
      shown = std::make_unique<ReplayDisplay>(*heldDisplay);
      pipedKeys = std::make_unique<PipedKeys>(streams.savedAnswersFd);
      terminalKeys = std::make_unique<TerminalKeys>(kInputFd);
      resumeKeys = std::make_unique<ResumeKeys>(*pipedKeys, *terminalKeys,
                                                [this] { goOnAtTheTerminal(); });
      keys = resumeKeys.get();
    } else if (streams.inputIsTerminal) {
      terminalKeys = std::make_unique<TerminalKeys>(kInputFd);
      keys = terminalKeys.get();
    } else {
      pipedKeys = std::make_unique<PipedKeys>(kInputFd);
      keys = pipedKeys.get();
    }
    console = std::make_unique<Console>(*keys, *shown);
    wired = std::make_unique<WiredSurvey>(*console);
    if (streams.saveFile.fd >= 0) {
      saver = std::make_unique<AnswerSaver>(streams.saveFile.fd, streams.saveFile.name);
      console->input().setLineObserver(saver.get());
    }
    if (!streams.inputIsTerminal || resumeKeys) {
      const std::string& name = resumeKeys ? streams.saveFile.name : streams.answerName;
      answerRules = std::make_unique<AnswerFileRules>(
          name, [this] { return wired->survey.currentQuestionTag(); });
      answerRulesApply = true;
      console->input().setLineObserver(answerRules.get());
      // A resumed file never ends: the terminal's keys follow it.
      console->input().setAnswerFileRules(!resumeKeys);
    }
    if (streams.format == ReportFormat::Csv) {
      csv = std::make_unique<CsvReport>();
      wired->survey.onRoomFinished = [this, record = std::move(wired->survey.onRoomFinished)](
                                         const FinishedRoom& room) {
        record(room);
        csv->addRoom(wired->rooms.rooms().back());
      };
    }
  }

  // --resume, once the saved answers are used up: the terminal is taken, new
  // answers are saved, and the screen the saved answers built is shown.
  void goOnAtTheTerminal() {
    answerRulesApply = false;
    console->input().setLineObserver(saver.get());
    heldDisplay->release();
    takeTerminal();
    shown->presentAgain();
  }

  // Raw mode, the signal handlers and the repaint after a continue.
  void takeTerminal() {
    terminalTaken = true;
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
    if (terminalKeys && rawMode.enter(streams.inputFd)) rawModeTaken = true;
  }

  // The handlers go first, so that a continue arriving now cannot take raw
  // mode again after the settings have been put back.
  void giveTerminalBack() {
    if (!terminalTaken) return;  // --resume refused its file: nothing was touched
    releaseExitSignalHandlers();
    if (terminalDisplay) terminalDisplay->restoreDisplay();
    if (rawModeTaken) rawMode.restore();
  }

  void writeCsv() {
    if (!writeAll(kOutputFd, csv->text(wired->rooms))) csvWriteError = errno;
  }

  // Why the report could not be written; a reader that went away is no
  // failure: nobody reads the report any more.
  std::optional<std::string> outputFailure() const {
    const int error = plainDisplay ? plainDisplay->writeError() : csvWriteError;
    if (error == 0 || error == EPIPE) return std::nullopt;
    return std::string(std::strerror(error));
  }

  ProgramEnd makeEnd() {
    EndPorts ports{console->screen(), *keys, *shown};
    ports.plainOutput = plainLines.get();
    ports.inputIsTerminal = streams.inputIsTerminal;
    ports.closingPages = [this] { return summaryPages(wired->rooms); };
    ports.pause = keyPromptPause;
    ports.restoreTerminal = [this] { giveTerminalBack(); };
    ports.answerFile = [this] { return answerRulesApply ? answerRules.get() : nullptr; };
    if (saver) ports.saveFailure = [this] { return saver->failureMessage(); };
    ports.tellUser = tellUser;
    if (csv) ports.writeFinalReport = [this] { writeCsv(); };
    ports.outputFailure = [this] { return outputFailure(); };
    return ProgramEnd(std::move(ports));
  }

  Streams streams;
  std::unique_ptr<TerminalDisplay> terminalDisplay;
  std::unique_ptr<PlainPageDisplay> plainDisplay;
  std::unique_ptr<PlainPageLines> plainLines;
  std::unique_ptr<SilentDisplay> silentDisplay;
  std::unique_ptr<HeldDisplay> heldDisplay;
  std::unique_ptr<ReplayDisplay> shown;
  std::unique_ptr<TerminalKeys> terminalKeys;
  std::unique_ptr<PipedKeys> pipedKeys;
  std::unique_ptr<ResumeKeys> resumeKeys;
  KeySource* keys = nullptr;
  std::unique_ptr<Console> console;
  std::unique_ptr<WiredSurvey> wired;
  std::unique_ptr<AnswerFileRules> answerRules;
  bool answerRulesApply = false;  // the keys come from an answer file now
  std::unique_ptr<AnswerSaver> saver;
  std::unique_ptr<CsvReport> csv;
  int csvWriteError = 0;
  RawMode rawMode;
  bool rawModeTaken = false;
  bool terminalTaken = false;
};

// The survey until it stops, and its end. Every way out of the survey ends
// here; nothing below ends the program by itself.
int runSurveyToItsEnd(Session& session) {
  ProgramEnd end = session.makeEnd();
  if (!session.resumeKeys) session.takeTerminal();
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

// --help, --version and usage errors: nothing of the survey starts.
std::optional<int> answerWithoutSurvey(const CommandLine& line) {
  switch (line.action) {
    case Action::ShowHelp:
      writeAll(kOutputFd, helpText());
      return kStatusComplete;
    case Action::ShowVersion:
      writeAll(kOutputFd, versionText());
      return kStatusComplete;
    case Action::UsageError:
      writeAll(kErrorFd, "roomheat: " + line.problem + "\n" + usageText());
      return kStatusUsage;
    case Action::RunSurvey:
      break;
  }
  return std::nullopt;
}

int usageError(std::string_view problem) {
  writeAll(kErrorFd, "roomheat: " + std::string(problem) + "\n" + usageText());
  return kStatusUsage;
}

}  // namespace

int runProgram(int argc, char** argv) {
  // A closed output pipe is a failed write, not a death: the run then ends
  // quietly through its own end, with status 0 (also a start-up message).
  // A file size limit likewise comes back as a failed write (EFBIG).
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  const CommandLine line = parseCommandLine(argc, argv);
  if (auto status = answerWithoutSurvey(line)) return *status;

  const AnswerSource answers = openAnswerSource(line.answerFile, kStandardInputFd);
  if (answers.fd < 0) {
    tellUser("roomheat: " + answers.name + ": " + answers.problem);
    return kStatusUsage;
  }
  if (!standardStreamsUsable(answers.fd, kOutputFd)) {
    const int fd = standardStreamsUsable(kOutputFd, kOutputFd) ? kOutputFd : kErrorFd;
    writeStartupFailure(fd, isTerminal(fd), kStreamsUnusable);
    return kStatusComplete;
  }
  Streams streams{answers.fd, isTerminal(answers.fd), isTerminal(kOutputFd), line.format,
                  answers.name, SaveFile{}};
  if (streams.format == ReportFormat::Csv && streams.inputIsTerminal) {
    return usageError("--csv reads its answers from a file: give FILE, or pipe the answers in");
  }
  const bool keepsSurvey = line.saveFile || line.resumeFile;
  if (keepsSurvey && !(streams.inputIsTerminal && streams.outputIsTerminal)) {
    return usageError("--save and --resume need a terminal on standard input and output");
  }
  if (streams.outputIsTerminal && streams.format == ReportFormat::Pages) {
    if (auto failure = checkTerminalSize(terminalSize(kOutputFd))) {
      writeStartupFailure(kOutputFd, true, *failure);
      return kStatusComplete;
    }
  }
  if (line.saveFile) {
    streams.saveFile = createSaveFile(*line.saveFile);
    if (streams.saveFile.exists) {
      tellUser("roomheat: " + streams.saveFile.name +
               " already exists; to go on with that survey, use --resume " + streams.saveFile.name);
      return kStatusUsage;
    }
  }
  if (line.resumeFile) {
    const AnswerSource saved = openAnswerSource(line.resumeFile, kStandardInputFd);
    if (saved.fd < 0) {
      tellUser("roomheat: " + saved.name + ": " + saved.problem);
      return kStatusUsage;
    }
    streams.savedAnswersFd = saved.fd;
    streams.saveFile = openSaveFileForResume(*line.resumeFile);
  }
  if (keepsSurvey && streams.saveFile.fd < 0) {
    tellUser("roomheat: " + streams.saveFile.name + ": " + streams.saveFile.problem);
    return kStatusUsage;
  }
  std::unique_ptr<Session> session;
  try {
    session = std::make_unique<Session>(std::move(streams));
  } catch (const std::bad_alloc&) {
    writeStartupFailure(kOutputFd, isTerminal(kOutputFd), kOutOfMemory);
    return kStatusComplete;
  }
  return runSurveyToItsEnd(*session);
}

}  // namespace roomheat
