#include "app/answer_ways.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "answers/answer_file_rules.h"
#include "answers/answer_header.h"
#include "answers/answer_saver.h"
#include "answers/kept_survey.h"
#include "answers/resume_keys.h"
#include "app/given_names.h"
#include "app/job_details.h"
#include "app/terminal_hold.h"
#include "terminal/exit_signals.h"
#include "terminal/piped_keys.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

namespace {

// After each accepted line: the line a TERM ends with is the one the end
// would write, once the kept file is made (or could not be).
class EndingNoteOfKeptSurvey : public AnswerLineObserver {
 public:
  explicit EndingNoteOfKeptSurvey(const KeptSurvey& kept) : kept_(kept) {}
  void lineAccepted(std::string_view) override {
    if (noted_) return;
    const std::string line = kept_.endLine();
    if (line.empty()) return;
    setEndingNote(line);
    noted_ = true;
  }
  void lineRefused(std::string_view, AnswerKind, Refusal) override {}

 private:
  const KeptSurvey& kept_;
  bool noted_ = false;
};

// Typed at the terminal. Every accepted line is kept: in the file of
// --save, or else (unless --no-keep) in the state folder.
class TypedAnswers : public AnswerWay {
 public:
  TypedAnswers(const RunPlan& plan, ScreenOutput& output, const LocaleCharset& charset)
      : output_(output),
        keys_(plan.keysFd, charset, escapeWait(std::getenv("ESCDELAY"))),
        hold_(plan.keysFd, &keys_) {
    if (plan.saveFile.fd >= 0) {
      saver_.emplace(plan.saveFile.fd, plan.saveFile.name, plan.saveFile.lineEnd,
                     plan.saveFile.path);
      saver_->beginWith(answerFileHeader(plan.surveyJob, plan.saveFile.lineEnd));
    }
    if (plan.keptByDefault) {
      kept_.emplace(keptSurveyFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
                    keptSurveyName(std::time(nullptr), plan.surveyJob.job), std::getenv("HOME"),
                    answerFileHeader(plan.surveyJob));
      if (auto problem = kept_->checkAtStart()) {
        startNote_ = *problem;
        if (startNote_.starts_with("roomheat: ")) startNote_.erase(0, 10);
        setEndingNote(kept_->endLine());
      }
    }
  }

  KeySource& keys() override { return keys_; }
  void attach(AnswerInput& input, const Survey& survey) override {
    // A room asked again reaches the files whole, once it is finished.
    const auto askingAgain = [&survey] { return survey.askingAgain(); };
    if (saver_) saver_->holdWhile(askingAgain);
    if (kept_) kept_->holdWhile(askingAgain);
    if (saver_) input.addLineObserver(*saver_);
    if (kept_) {
      input.addLineObserver(*kept_);
      keptNote_.emplace(*kept_);
      input.addLineObserver(*keptNote_);
    }
  }
  void start() override { hold_.take(output_); }
  void replaceAnswers(const std::optional<std::vector<std::string>>& lines,
                      std::string_view why) override {
    if (saver_) saver_->replaceWith(lines, why);
    if (kept_) kept_->replaceWith(lines, why);
  }

  bool typed() const override { return true; }
  void pauseBeforePrompt() override { keyPromptPause(); }
  void giveTerminalBack() override { hold_.giveBack(output_); }
  std::string saveFailure() const override {
    if (saver_) return saver_->failureMessage();
    return kept_ ? kept_->failureMessage() : "";
  }
  std::string closingNote() const override { return kept_ ? kept_->endLine() : ""; }
  std::string startNote() const override { return startNote_; }

 private:
  ScreenOutput& output_;
  TerminalKeys keys_;
  TerminalHold hold_;
  std::optional<AnswerSaver> saver_;  // --save
  std::optional<KeptSurvey> kept_;    // neither --save nor --no-keep
  std::optional<EndingNoteOfKeptSurvey> keptNote_;
  std::string startNote_;
};


// From an answer file or a pipe, under the answer-file rules: a refused line
// ends the run, and so may the end of the file.
class FileAnswers : public AnswerWay {
 public:
  FileAnswers(const RunPlan& plan, ScreenOutput& output)
      : output_(output),
        keys_(plan.keysFd, plan.answersStart),
        hold_(plan.keysFd, nullptr),
        sourceName_(plan.answerName),
        warnings_(plan.warnings),
        headerLines_(plan.headerLines) {
    for (const std::string& warning : plan.headerWarnings) tellUser(warning);
  }

  KeySource& keys() override { return keys_; }
  void attach(AnswerInput& input, const Survey& survey) override {
    rules_.emplace(sourceName_, [&survey] { return survey.currentQuestion(); });
    rules_->checkRoomsOf(survey.state());
    rules_->startAfterHeader(headerLines_);
    if (warnings_) rules_->warnWith(tellUser);
    keys_.onLeftOut([this](std::string_view bytes) { rules_->characterLeftOut(bytes); });
    rules_->countLinesAfterBreakWith([this] {
      const PipedKeys::LinesLeft left = keys_.countLinesLeft();
      return AnswerFileRules::LinesAfterBreak{left.lines, left.atLeast};
    });
    input.addLineObserver(*rules_);
    input.setAnswerFileRules(true);
    input.setLineLengthRule(true);
  }
  void keepGivenNames(AnswerInput& input, const Survey& survey, SurveyState& state) override {
    names_.emplace(keys_, survey, state);
    input.addLineObserver(*names_);
  }
  void start() override { hold_.take(output_); }

  bool typed() const override { return false; }
  void giveTerminalBack() override { hold_.giveBack(output_); }
  const AnswerFileRules* answerFile() const override { return rules_ ? &*rules_ : nullptr; }

 private:
  ScreenOutput& output_;
  PipedKeys keys_;
  TerminalHold hold_;  // the signal handlers only
  std::string sourceName_;
  bool warnings_;
  long headerLines_;
  std::optional<AnswerFileRules> rules_;
  std::optional<GivenNames> names_;
};

// --resume: the saved answers replayed unseen under the answer-file rules
// (a refused one ends the run), then the terminal's keys, their lines
// appended to the file. A resumed file never ends: the terminal follows it.
class ResumedAnswers : public AnswerWay {
 public:
  ResumedAnswers(const RunPlan& plan, ScreenOutput& output, const LocaleCharset& charset)
      : output_(output),
        typed_(plan.keysFd, charset, escapeWait(std::getenv("ESCDELAY"))),
        saved_(plan.savedAnswersFd, plan.answersStart),
        keys_(saved_, typed_, [this] { goOnAtTheTerminal(); }),
        hold_(plan.keysFd, &typed_),
        saver_(plan.saveFile.fd, plan.saveFile.name, plan.saveFile.lineEnd, plan.saveFile.path),
        sourceName_(plan.saveFile.name),
        warnings_(plan.warnings),
        headerLines_(plan.headerLines),
        headerWarnings_(plan.headerWarnings) {
    // A file made empty and never written: its first answer brings the
    // header every written file begins with.
    struct stat info {};
    if (::fstat(plan.saveFile.fd, &info) == 0 && info.st_size == 0)
      saver_.beginWith(answerFileHeader(plan.surveyJob, plan.saveFile.lineEnd));
  }

  KeySource& keys() override { return keys_; }
  void attach(AnswerInput& input, const Survey& survey) override {
    input_ = &input;
    rules_.emplace(sourceName_, [&survey] { return survey.currentQuestion(); });
    rules_->checkRoomsOf(survey.state());
    rules_->refuseBreak();  // a saved survey never holds one
    saved_.onLeftOut([this](std::string_view bytes) {
      if (rules_) rules_->characterLeftOut(bytes);
    });
    rules_->startAfterHeader(headerLines_);
    if (warnings_ && isTerminal(kErrorFd)) {
      // The first screen would draw over them: told once the terminal is
      // put back.
      const auto hold = [this](std::string_view warning) {
        if (!heldWarnings_.empty()) heldWarnings_ += '\n';
        heldWarnings_ += warning;
      };
      for (const std::string& warning : headerWarnings_) hold(warning);
      rules_->warnWith(hold);
    } else if (warnings_) {
      for (const std::string& warning : headerWarnings_) tellUser(warning);
      rules_->warnWith(tellUser);
    }
    input.addLineObserver(*rules_);
    input.setLineLengthRule(true);
    // A room asked again reaches the file whole, once it is finished.
    saver_.holdWhile([&survey] { return survey.askingAgain(); });
    // Each saved line is the answer as it was accepted: no offer may stand
    // in front of it.
    input.setOffersShown(false);
  }
  void start() override {}
  void replaceAnswers(const std::optional<std::vector<std::string>>& lines,
                      std::string_view why) override {
    saver_.replaceWith(lines, why);
  }

  bool typed() const override { return true; }
  void pauseBeforePrompt() override { keyPromptPause(); }
  void giveTerminalBack() override { hold_.giveBack(output_); }
  const AnswerFileRules* answerFile() const override { return rules_ ? &*rules_ : nullptr; }
  std::string saveFailure() const override { return withHeldWarnings(saver_.failureMessage()); }
  std::string closingNote() const override { return heldWarnings_; }

 private:
  std::string withHeldWarnings(const std::string& line) const {
    return heldWarnings_.empty() ? line : heldWarnings_ + "\n" + line;
  }

  // The saved answers are used up: the lines typed from now on are saved,
  // the terminal is taken and the screen the saved answers built is shown.
  void goOnAtTheTerminal() {
    rules_->inputEnded();
    input_->removeLineObserver(*rules_);
    rules_.reset();
    input_->setLineLengthRule(false);
    input_->addLineObserver(saver_);
    input_->setOffersShown(true);  // the question waiting shows its offer at once
    hold_.take(output_);
    output_.release();
  }

  ScreenOutput& output_;
  TerminalKeys typed_;
  PipedKeys saved_;
  ResumeKeys keys_;
  TerminalHold hold_;
  AnswerSaver saver_;
  std::string sourceName_;
  bool warnings_;
  long headerLines_;
  std::vector<std::string> headerWarnings_;
  AnswerInput* input_ = nullptr;
  std::optional<AnswerFileRules> rules_;  // while the saved answers last
  std::string heldWarnings_;              // for the end, one a line
};

}  // namespace

std::unique_ptr<AnswerWay> makeAnswerWay(const RunPlan& plan, ScreenOutput& output,
                                         const LocaleCharset& charset) {
  switch (plan.keys) {
    case KeysFrom::Terminal:
      return std::make_unique<TypedAnswers>(plan, output, charset);
    case KeysFrom::AnswerFile:
      return std::make_unique<FileAnswers>(plan, output);
    case KeysFrom::Resumed:
      return std::make_unique<ResumedAnswers>(plan, output, charset);
  }
  return nullptr;
}

}  // namespace roomheat
