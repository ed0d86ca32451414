#include "app/answer_ways.h"

#include <cstdlib>
#include <ctime>
#include <optional>

#include "answers/answer_file_rules.h"
#include "answers/answer_saver.h"
#include "answers/kept_survey.h"
#include "answers/resume_keys.h"
#include "app/terminal_hold.h"
#include "terminal/piped_keys.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

namespace {

// Typed at the terminal. Every accepted line is kept: in the file of
// --save, or else (unless --no-keep) in the state folder.
class TypedAnswers : public AnswerWay {
 public:
  TypedAnswers(const RunPlan& plan, ScreenOutput& output, const LocaleCharset& charset)
      : output_(output),
        keys_(plan.keysFd, charset, escapeWait(std::getenv("ESCDELAY"))),
        hold_(plan.keysFd, &keys_) {
    if (plan.saveFile.fd >= 0)
      saver_.emplace(plan.saveFile.fd, plan.saveFile.name, plan.saveFile.lineEnd);
    if (plan.keptByDefault) {
      kept_.emplace(keptSurveyFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
                    keptSurveyName(std::time(nullptr)), std::getenv("HOME"));
    }
  }

  KeySource& keys() override { return keys_; }
  void attach(AnswerInput& input, const Survey&) override {
    if (saver_) input.addLineObserver(*saver_);
    if (kept_) input.addLineObserver(*kept_);
  }
  void start() override { hold_.take(output_); }

  bool typed() const override { return true; }
  void pauseBeforePrompt() override { keyPromptPause(); }
  void giveTerminalBack() override { hold_.giveBack(output_); }
  std::string saveFailure() const override {
    if (saver_) return saver_->failureMessage();
    return kept_ ? kept_->failureMessage() : "";
  }
  std::string closingNote() const override { return kept_ ? kept_->endLine() : ""; }

 private:
  ScreenOutput& output_;
  TerminalKeys keys_;
  TerminalHold hold_;
  std::optional<AnswerSaver> saver_;  // --save
  std::optional<KeptSurvey> kept_;    // neither --save nor --no-keep
};

// From an answer file or a pipe, under the answer-file rules: a refused line
// ends the run, and so may the end of the file.
class FileAnswers : public AnswerWay {
 public:
  FileAnswers(const RunPlan& plan, ScreenOutput& output)
      : output_(output),
        keys_(plan.keysFd),
        hold_(plan.keysFd, nullptr),
        sourceName_(plan.answerName),
        warnings_(plan.warnings) {}

  KeySource& keys() override { return keys_; }
  void attach(AnswerInput& input, const Survey& survey) override {
    rules_.emplace(sourceName_, [&survey] { return survey.currentQuestion(); });
    if (warnings_) rules_->warnWith(tellUser);
    input.addLineObserver(*rules_);
    input.setAnswerFileRules(true);
    input.setLineLengthRule(true);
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
  std::optional<AnswerFileRules> rules_;
};

// --resume: the saved answers replayed unseen under the answer-file rules
// (a refused one ends the run), then the terminal's keys, their lines
// appended to the file. A resumed file never ends: the terminal follows it.
class ResumedAnswers : public AnswerWay {
 public:
  ResumedAnswers(const RunPlan& plan, ScreenOutput& output, const LocaleCharset& charset)
      : output_(output),
        typed_(plan.keysFd, charset, escapeWait(std::getenv("ESCDELAY"))),
        saved_(plan.savedAnswersFd),
        keys_(saved_, typed_, [this] { goOnAtTheTerminal(); }),
        hold_(plan.keysFd, &typed_),
        saver_(plan.saveFile.fd, plan.saveFile.name, plan.saveFile.lineEnd),
        sourceName_(plan.saveFile.name),
        warnings_(plan.warnings) {}

  KeySource& keys() override { return keys_; }
  void attach(AnswerInput& input, const Survey& survey) override {
    input_ = &input;
    rules_.emplace(sourceName_, [&survey] { return survey.currentQuestion(); });
    rules_->refuseBreak();  // a saved survey never holds one
    if (warnings_ && isTerminal(kErrorFd)) {
      // The first screen would draw over them: told once the terminal is
      // put back.
      rules_->warnWith([this](std::string_view warning) {
        if (!heldWarnings_.empty()) heldWarnings_ += '\n';
        heldWarnings_ += warning;
      });
    } else if (warnings_) {
      rules_->warnWith(tellUser);
    }
    input.addLineObserver(*rules_);
    input.setLineLengthRule(true);
  }
  void start() override {}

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
    input_->removeLineObserver(*rules_);
    rules_.reset();
    input_->setLineLengthRule(false);
    input_->addLineObserver(saver_);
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
