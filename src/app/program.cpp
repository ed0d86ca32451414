#include "app/program.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <variant>

#include "answers/answer_file_rules.h"
#include "answers/answer_saver.h"
#include "app/command_line.h"
#include "report/csv_report.h"
#include "app/error_report.h"
#include "report/html_report.h"
#include "app/key_input.h"
#include "app/program_end.h"
#include "app/run_plan.h"
#include "app/screen_output.h"
#include "app/startup_checks.h"
#include "survey/wired_survey.h"
#include "console/console.h"
#include "console/message_catalogue.h"
#include "terminal/fd_writer.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

namespace {

// An exception that is neither a StopSignal nor a lack of memory escaped the
// survey: reported as an internal error, a number without a text of its own.
constexpr ErrorNumber kInternalError = 51;

// Everything one run uses, built before the terminal is touched so that a
// lack of memory ends the run as a start-up failure: the screens, the keys,
// the console and the survey, and what the run's answers are held to.
struct Session {
  explicit Session(RunPlan given)
      : plan(std::move(given)),
        charset(localeCharset()),
        output(plan.screens, plan.keys == KeysFrom::Resumed, charset),
        input(plan, charset, [this] { goOnAtTheTerminal(); }),
        console(input.keys(), output.display()),
        wired(console) {
    if (plan.saveFile.fd >= 0) {
      saver.emplace(plan.saveFile.fd, plan.saveFile.name, plan.saveFile.lineEnd);
      console.input().setLineObserver(&*saver);
    }
    if (plan.keys != KeysFrom::Terminal) {
      // An answer file's lines, or --resume's saved ones until they are used
      // up: a refused line ends the run.
      const std::string& name =
          plan.keys == KeysFrom::Resumed ? plan.saveFile.name : plan.answerName;
      answerRules.emplace(name, [this] { return wired.survey.currentQuestion(); });
      if (plan.keys == KeysFrom::Resumed) answerRules->refuseBreak();
      console.input().setLineObserver(&*answerRules);
      console.input().setLineLengthRule(true);
      // A resumed file never ends: the terminal's keys follow it.
      console.input().setAnswerFileRules(plan.keys == KeysFrom::AnswerFile);
    }
    if (plan.format == ReportFormat::Csv) {
      csv.emplace();
      wired.survey.onRoomFinished =
          [this, record = std::move(wired.survey.onRoomFinished)](const FinishedRoom& room) {
            record(room);
            csv->addRoom(wired.rooms.rooms().back());
          };
    }
  }

  // --resume, once the saved answers are used up: the terminal is taken, new
  // answers are saved, and the screen the saved answers built is shown.
  void goOnAtTheTerminal() {
    answerRules.reset();
    console.input().setLineLengthRule(false);
    console.input().setLineObserver(saver ? &*saver : nullptr);
    input.takeTerminal(output);
    output.release();
  }

  // The report that replaces the pages, written whole at the end of a
  // complete run.
  void writeFinalReport() {
    const std::string report = csv ? csv->text(wired.rooms) : htmlReport(wired.rooms);
    if (!writeAll(kOutputFd, report)) reportWriteError = errno;
  }

  // Why the report could not be written; a reader that went away is no
  // failure: nobody reads the report any more.
  std::optional<std::string> outputFailure() {
    const int error = output.pages() ? output.pages()->writeError() : reportWriteError;
    if (error == 0 || error == EPIPE) return std::nullopt;
    return std::string(std::strerror(error));
  }

  ProgramEnd makeEnd() {
    EndPorts ports{console.screen(), input.keys(), output.display()};
    ports.plainOutput = output.pages();
    ports.inputIsTerminal = input.typed();
    ports.closingPages = [this] { return summaryPages(wired.rooms); };
    ports.pause = keyPromptPause;
    ports.restoreTerminal = [this] { input.giveTerminalBack(output); };
    ports.answerFile = [this] { return answerRules ? &*answerRules : nullptr; };
    if (saver) ports.saveFailure = [this] { return saver->failureMessage(); };
    ports.tellUser = tellUser;
    if (plan.format != ReportFormat::Pages) ports.writeFinalReport = [this] { writeFinalReport(); };
    ports.outputFailure = [this] { return outputFailure(); };
    return ProgramEnd(std::move(ports));
  }

  RunPlan plan;
  LocaleCharset charset;
  ScreenOutput output;
  KeyInput input;
  Console console;
  WiredSurvey wired;
  std::optional<AnswerFileRules> answerRules;  // while the keys come from an answer file
  std::optional<AnswerSaver> saver;            // --save, --resume
  std::optional<CsvReport> csv;
  int reportWriteError = 0;
};

// The survey until it stops, and its end. Every way out of the survey ends
// here; nothing below ends the program by itself.
int runSurveyToItsEnd(Session& session) {
  ProgramEnd end = session.makeEnd();
  // --resume takes the terminal only once its saved answers are used up.
  if (session.plan.keys != KeysFrom::Resumed) session.input.takeTerminal(session.output);
  const auto stepField = [&session] { return stepLocationField(session.wired.state.step); };
  try {
    session.wired.survey.run();
  } catch (const StopSignal& stop) {
    return end.endBy(stop, stepField());
  } catch (const std::bad_alloc&) {
    return end.endBy(StopSignal(kOutOfMemory, Operation::None), stepField());
  } catch (...) {
    return end.endBy(StopSignal(kInternalError, Operation::None), stepField());
  }
}

}  // namespace

int runProgram(int argc, char** argv) {
  // A closed output pipe is a failed write, not a death: the run then ends
  // quietly through its own end, with status 0 (also a start-up message).
  // A file size limit likewise comes back as a failed write (EFBIG).
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  std::setlocale(LC_CTYPE, "");  // for the terminal's character set only
  std::variant<RunPlan, int> planned = planRun(parseCommandLine(argc, argv));
  if (const int* status = std::get_if<int>(&planned)) return *status;
  std::unique_ptr<Session> session;
  try {
    session = std::make_unique<Session>(std::move(std::get<RunPlan>(planned)));
  } catch (const std::bad_alloc&) {
    writeStartupFailure(kOutputFd, isTerminal(kOutputFd), kOutOfMemory);
    return kStatusComplete;
  }
  return runSurveyToItsEnd(*session);
}

}  // namespace roomheat
