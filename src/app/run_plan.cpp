#include "app/run_plan.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "answers/answer_file.h"
#include "answers/answer_header.h"
#include "answers/kept_survey.h"
#include "app/answer_edit.h"
#include "app/job_details.h"
#include "app/kept_list.h"
#include "app/startup_checks.h"
#include "app/startup_failures.h"
#include "console/message_catalogue.h"
#include "console/utf8.h"
#include "report/question_list.h"
#include "terminal/fd_writer.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

namespace {

constexpr int kStandardInputFd = 0;

int usageError(std::string_view problem) {
  writeAll(kErrorFd, "roomheat: " + std::string(problem) + "\n" + usageText());
  return kStatusUsage;
}

// The text on standard output; a write that fails is said on standard error
// and fails the run. A reader that went away is no failure: nobody reads.
int writeAnswer(std::string_view text) {
  if (writeAll(kOutputFd, text) || errno == EPIPE) return kStatusComplete;
  tellUser(std::string("roomheat: standard output: ") + std::strerror(errno));
  return kStatusAnswersFailed;
}

// --help, --version, --questions and usage errors: nothing of the survey
// starts.
std::optional<int> answerWithoutSurvey(const CommandLine& line) {
  switch (line.action) {
    case Action::ShowHelp:
      return writeAnswer(helpText());
    case Action::ShowVersion:
      return writeAnswer(versionText());
    case Action::ShowQuestions:
      return writeAnswer(questionListText());
    case Action::UsageError:
      return usageError(line.problem);
    case Action::EditAnswers:
      if (!isTerminal(kStandardInputFd) || !isTerminal(kOutputFd))
        return usageError("--edit needs a terminal on standard input and output");
      return editAnswerFile(*line.editFile, !line.quiet);
    case Action::ListKept:
      return listKeptSurveys(keptSurveyFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
    case Action::RunSurvey:
      break;
  }
  return std::nullopt;
}

// --continue: the command line of --resume with the latest kept survey, or
// the usage error when there is none.
std::variant<CommandLine, int> withLatestKeptSurvey(const CommandLine& line) {
  if (!line.continueLatest) return line;
  const char* home = std::getenv("HOME");
  const std::optional<std::string> folder = keptSurveyFolder(std::getenv("XDG_STATE_HOME"), home);
  const std::optional<KeptEntry> latest = latestKeptSurvey(folder);
  if (!latest)
    return usageError("--continue: no kept survey to go on with" +
                      (folder ? " in " + shownPath(*folder, home) : std::string()));
  tellUser("roomheat: going on with " + shownPath(latest->path, home));
  CommandLine resumed = line;
  resumed.resumeFile = latest->path;
  return resumed;
}

// The job: the options given, else what the answer file's header says;
// screen text for the screens and pages, as given for the documents.
JobDetails jobDetails(const CommandLine& line, const SurveyJob& header, const std::string& date) {
  JobDetails job;
  job.titleAsGiven = line.title ? wellFormedUtf8(*line.title) : header.job;
  job.preparedByAsGiven = line.preparedBy ? wellFormedUtf8(*line.preparedBy) : header.by;
  job.addressAsGiven = header.address;
  job.title = screenTextOfUtf8(job.titleAsGiven);
  job.preparedBy = screenTextOfUtf8(job.preparedByAsGiven);
  job.address = screenTextOfUtf8(job.addressAsGiven);
  job.date = date;
  return job;
}

// Reads the header of the answers' file before its answers. False when its
// version is one this program does not read (said on standard error).
bool readHeaderOf(int fd, const std::string& name, bool warnings, RunPlan& plan, SurveyJob& job) {
  const HeaderBytes bytes = readHeaderBytes(fd);
  const AnswerHeader header = readAnswerHeader(bytes.header);
  if (header.refusal) {
    tellUser(headerMessage(name, *header.refusal));
    return false;
  }
  if (warnings)
    for (const HeaderProblem& warning : header.warnings)
      plan.headerWarnings.push_back(headerMessage(name, warning));
  plan.headerLines = header.lines;
  plan.answersStart = bytes.answersStart;
  job = header.job;
  return true;
}

int cannotOpen(const std::string& name, const std::string& problem) {
  tellUser("roomheat: " + name + ": " + problem);
  return kStatusUsage;
}

}  // namespace

int endAtStartup(StopCode code) {
  if (code == kOutOfMemory) {
    // A failure, said where failures are said, in words that need no memory.
    constexpr std::string_view message = "roomheat: Out of memory\n";
    [[maybe_unused]] const ssize_t n = ::write(kErrorFd, message.data(), message.size());
    return kStatusStartupFailed;
  }
  const int fd = standardStreamsUsable(kOutputFd, kOutputFd) ? kOutputFd : kErrorFd;
  writeStartupFailure(fd, isTerminal(fd), code);
  if (fd == kOutputFd && !isTerminal(kOutputFd))
    tellUser("roomheat: " + std::string(startupFailureText(code)));
  return kStatusStartupFailed;
}

void tellUser(std::string_view message) {
  std::string line(message);
  line += '\n';
  writeAll(kErrorFd, line);  // nothing more can be done when it fails
}

std::variant<RunPlan, int> planRun(const CommandLine& given) {
  if (auto status = answerWithoutSurvey(given)) return *status;
  const std::variant<CommandLine, int> continued = withLatestKeptSurvey(given);
  if (const int* status = std::get_if<int>(&continued)) return *status;
  const CommandLine& line = std::get<CommandLine>(continued);
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  const std::optional<std::string> date = reportDate(epoch, std::time(nullptr));
  if (!date) {
    tellUser("roomheat: SOURCE_DATE_EPOCH is not a whole number of seconds since 1970: '" +
             escapedForMessage(epoch != nullptr ? epoch : "") + "'");
    return kStatusUsage;
  }

  const AnswerSource answers = openAnswerSource(line.answerFile, kStandardInputFd);
  if (answers.fd < 0) return cannotOpen(answers.name, answers.problem);
  if (!standardStreamsUsable(answers.fd, kOutputFd)) return endAtStartup(kStreamsUnusable);

  RunPlan plan;
  plan.keysFd = answers.fd;
  plan.answerName = answers.name;
  plan.format = line.format;
  const bool keysTyped = isTerminal(answers.fd);
  const bool outputIsTerminal = isTerminal(kOutputFd);
  plan.keys = keysTyped ? KeysFrom::Terminal : KeysFrom::AnswerFile;
  // Answers from a file make a report: at a terminal too it is written as
  // the pages, not drawn as screens nobody types into.
  plan.screens = line.format != ReportFormat::Pages ? ScreensTo::Nowhere
                 : outputIsTerminal && keysTyped    ? ScreensTo::Terminal
                                                    : ScreensTo::Pages;

  if (line.format != ReportFormat::Pages && keysTyped) {
    const char* option = line.format == ReportFormat::Csv ? "--csv" : "--html";
    return usageError(std::string(option) +
                      " reads its answers from a file: give FILE, or pipe the answers in");
  }
  const bool keepsSurvey = line.saveFile || line.resumeFile;
  if (keepsSurvey && !(keysTyped && outputIsTerminal)) {
    return usageError("--save and --resume need a terminal on standard input and output");
  }
  // The survey file, locked for the whole run: one that another run uses,
  // or that cannot be used, ends the run before the terminal is touched. A
  // file to resume is opened before the terminal is checked, so that a file
  // in use is told even in a terminal too small for the screens; a file to
  // save into is made only once the terminal can show the survey, so that a
  // run refused by its terminal leaves no empty file behind.
  if (line.resumeFile) {
    plan.saveFile = openSaveFileForResume(*line.resumeFile);
    plan.keys = KeysFrom::Resumed;
    plan.savedAnswersFd = plan.saveFile.readFd;
    if (plan.saveFile.fd < 0) {
      tellUser("roomheat: " + plan.saveFile.message);
      return kStatusUsage;
    }
  }
  if (plan.screens == ScreensTo::Terminal) {
    const std::optional<TerminalSize> size = terminalSize(kOutputFd);
    if (auto failure = checkTerminal(size, std::getenv("TERM"))) {
      if (*failure != kTerminalTooSmall) return endAtStartup(*failure);
      // The size found and the size needed, so that the user knows what to do.
      tellUser(terminalTooSmallMessage(*size));
      return kStatusStartupFailed;
    }
  }
  if (line.saveFile) {
    plan.saveFile = createSaveFile(*line.saveFile);
    if (plan.saveFile.fd < 0) {
      tellUser("roomheat: " + plan.saveFile.message);
      return kStatusUsage;
    }
  }
  // Typed keys are kept whatever standard output is: typed blind, they are
  // the survey's only record.
  plan.keptByDefault = !keepsSurvey && !line.noKeep && keysTyped;
  if (keysTyped && !outputIsTerminal && line.format == ReportFormat::Pages) {
    tellUser(std::string("roomheat: standard output is not a terminal: the screens go there as "
                         "pages and nothing is shown while you type; ") +
             (plan.keptByDefault
                  ? "the answers are kept all the same, and the end says where"
                  : "to keep the answers, run roomheat --save FILE at a terminal, then "
                    "roomheat FILE > report.txt"));
  }
  plan.warnings = !line.quiet;
  // A file's header tells whose survey it is; a typed survey's own file
  // is given one from the options.
  SurveyJob header;
  if (plan.keys == KeysFrom::AnswerFile &&
      !readHeaderOf(plan.keysFd, plan.answerName, plan.warnings, plan, header))
    return kStatusAnswersFailed;
  if (plan.keys == KeysFrom::Resumed &&
      !readHeaderOf(plan.savedAnswersFd, plan.saveFile.name, plan.warnings, plan, header))
    return kStatusAnswersFailed;
  plan.job = jobDetails(line, header, *date);
  plan.surveyJob = {plan.job.titleAsGiven, plan.job.preparedByAsGiven, header.address,
                    header.notes};
  return plan;
}

}  // namespace roomheat
