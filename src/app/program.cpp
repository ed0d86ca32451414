#include "app/program.h"

#include <unistd.h>

#include <clocale>
#include <csignal>
#include <memory>
#include <new>
#include <variant>

#include "answers/removal_on_signal.h"
#include "app/answer_ways.h"
#include "app/command_line.h"
#include "app/error_report.h"
#include "app/memory_reserve.h"
#include "app/program_end.h"
#include "app/run_plan.h"
#include "app/screen_output.h"
#include "app/screen_ways.h"
#include "app/startup_failures.h"
#include "console/console.h"
#include "survey/standing_answers.h"
#include "survey/wired_survey.h"
#include "terminal/exit_signals.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

namespace {

// An exception that is neither a StopSignal nor a lack of memory escaped the
// survey: reported as an internal error, a number without a text of its own.
constexpr ErrorNumber kInternalError = 51;

// Everything one run uses, built before the terminal is touched so that a
// lack of memory ends the run as a start-up failure: the screens, the way
// the answers come and the way the screens go, the console and the survey.
struct Session {
  explicit Session(RunPlan given)
      : plan(std::move(given)),
        charset(localeCharset()),
        output(plan.screens, plan.keys == KeysFrom::Resumed, charset),
        answers(makeAnswerWay(plan, output, charset)),
        screens(makeScreenWay(plan, output)),
        console(answers->keys(), output.display()),
        wired(console) {
    wired.rooms.setJob(plan.job);
    answers->attach(console.input(), wired.survey);
    answers->keepGivenNames(console.input(), wired.survey, wired.state);
    wired.survey.setTitleNote(answers->startNote());
    screens->attach(wired, console);
    wired.survey.onAnswersRewritten = [this] {
      answers->replaceAnswers(standingAnswerTexts(wired.state, wired.rooms),
                              "the survey has more rooms than one run keeps");
    };
  }

  ProgramEnd makeEnd() {
    return ProgramEnd(console.screen(), answers->keys(), output.display(), *answers, *screens,
                      tellUser);
  }

  RunPlan plan;
  LocaleCharset charset;
  ScreenOutput output;
  std::unique_ptr<AnswerWay> answers;
  std::unique_ptr<ScreenWay> screens;
  Console console;
  WiredSurvey wired;
};

// The survey until it stops, and its end. Every way out of the survey ends
// here; nothing below ends the program by itself.
int runSurveyToItsEnd(Session& session) {
  ProgramEnd end = session.makeEnd();
  session.answers->start();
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

namespace {

int runProgramOrThrow(int argc, char** argv) {
  // A closed output pipe is a failed write, not a death: the run then ends
  // quietly through its own end, with status 0 (also a start-up message).
  // A file size limit likewise comes back as a failed write (EFBIG).
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  setEndingSignalHook(removeFilesRegisteredForSignals);
  std::setlocale(LC_CTYPE, "");  // for the terminal's character set only
  std::variant<RunPlan, int> planned = planRun(parseCommandLine(argc, argv));
  if (const int* status = std::get_if<int>(&planned)) return *status;
  std::unique_ptr<Session> session;
  try {
    session = std::make_unique<Session>(std::move(std::get<RunPlan>(planned)));
  } catch (const std::bad_alloc&) {
    return endAtStartup(kOutOfMemory);
  }
  return runSurveyToItsEnd(*session);
}

}  // namespace

int runProgram(int argc, char** argv) {
  constexpr std::string_view message = "roomheat: Out of memory\n";
  if (!takeMemoryReserve()) {
    [[maybe_unused]] const ssize_t n = ::write(kErrorFd, message.data(), message.size());
    return kStatusAnswersFailed;
  }
  try {
    return runProgramOrThrow(argc, argv);
  } catch (const std::bad_alloc&) {
    // Before the survey (the command line, the plan) or after its end:
    // nothing has the terminal, and the message takes no memory.
    [[maybe_unused]] const ssize_t n = ::write(kErrorFd, message.data(), message.size());
    return kStatusAnswersFailed;
  }
}

}  // namespace roomheat
