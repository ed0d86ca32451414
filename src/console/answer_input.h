#pragma once
// Answer input: a prompt, one edited line, its conversion to the kind of value
// asked for, and the "Redo from start" cycle until a line is accepted.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/fixed_text.h"
#include "console/ports.h"
#include "console/refusal.h"
#include "console/screen.h"

namespace roomheat {

enum class AnswerKind { Integer16, Single, Text, FixedText };

// What the end of piped input means at a question, under answer-file rules
// (AnswerInput::setAnswerFileRules); without them it is always error 62.
enum class EndOfInput {
  Error,      // "Input past end of file": an answer is missing
  EmptyLine,  // the question takes an empty line, as if Enter were pressed
  Ended,      // the asker decides what the end means: InputEnded is thrown
};

// Thrown by a question asked with EndOfInput::Ended when the input ends
// before its first key.
struct InputEnded {};

struct InputOptions {
  bool suppressQuestionMark = false;
  bool stayOnLine = false;
  EndOfInput atEndOfInput = EndOfInput::Error;
  // A line that asks to go back rather than answer: accepted as it is,
  // never converted or stored (none when empty).
  std::string_view backUpLine{};
  // A length in feet: a single may also be written in feet and inches
  // (8'6" is 8.5).
  bool feetAndInches = false;
  // The answer the question had, when it is asked again: the line starts
  // holding it as a selected text. Enter keeps it, the first character typed
  // replaces it whole, an editing key edits it. Empty: the line starts empty.
  // Not shown under answer-file rules, where an empty line is an empty answer.
  std::string_view offered{};
  // Once a refused line is followed by an accepted one, the screen is made
  // what the accepted line alone would have made of it: for a window that
  // is not cleared after the answer, so that it reads the same whether the
  // answer came at once (as --resume gives it) or after a refusal.
  bool redrawnAsTypedAtOnce = false;
};

// What became of the question.
enum class Answered { Stored, BackUp };

using TextCheck = std::function<Refusal(std::string_view text)>;
using SingleCheck = std::function<Refusal(float value)>;
using Integer16Check = std::function<Refusal(std::int16_t value)>;

// Told of every answer line the input reads, before the program acts on it.
// Every observer in the list is told, in the order they were added.
class AnswerLineObserver {
 public:
  virtual ~AnswerLineObserver() = default;
  // A line taken as the answer.
  virtual void lineAccepted(std::string_view line) = 0;
  // A line refused with `why` for an answer of `kind`. The observer may end
  // the run here by throwing a StopSignal; otherwise the question is asked
  // again after "Redo from start".
  virtual void lineRefused(std::string_view line, AnswerKind kind, Refusal why) = 0;
  // Under the line-length rule (AnswerInput::setLineLengthRule): the line so
  // far, which holds more keys or characters than the editor takes. The
  // observer may end the run by throwing; otherwise the extra key is dropped
  // with the bell.
  virtual void lineTooLong(std::string_view /*lineSoFar*/) {}
  // The break key was read, with this much of the line typed; the observer
  // may end the run otherwise than by the break by throwing.
  virtual void breakRead(std::string_view /*lineSoFar*/) {}
  // The input ended while a question waited for its answer.
  virtual void inputEnded() {}
};

class LineEditor;

class AnswerInput {
 public:
  AnswerInput(Screen& screen, KeySource& keys, Display& display)
      : screen_(screen), keys_(keys), display_(display) {}

  Answered inputAnswer(std::string_view prompt, InputOptions options, std::int16_t& target,
                       const Integer16Check& check = {});
  Answered inputAnswer(std::string_view prompt, InputOptions options, float& target,
                       const SingleCheck& check = {});
  Answered inputAnswer(std::string_view prompt, InputOptions options, std::string& target,
                       const TextCheck& check = {});
  Answered inputAnswer(std::string_view prompt, InputOptions options, FixedTextRef target,
                       const TextCheck& check = {});

  // The line editor: returns the typed text when Enter is pressed.
  std::string readAnswerLine(InputOptions options);

  void setPopupKeyHandler(PopupKeyHandler* handler) { popups_ = handler; }
  void addLineObserver(AnswerLineObserver& observer) { observers_.push_back(&observer); }
  void removeLineObserver(const AnswerLineObserver& observer) { std::erase(observers_, &observer); }
  // Answer-file rules for the end of input: a last line without its line end
  // is still a line, and each question's InputOptions::atEndOfInput applies.
  void setAnswerFileRules(bool on) { answerFileRules_ = on; }
  // Keys from a file: a line is at most the editor's LineEditor::kMaxLength
  // characters and as many keys, so that no character is dropped unseen and
  // an endless line (a stream of NUL bytes) ends.
  void setLineLengthRule(bool on) { lineLengthRule_ = on; }
  // Whether offered answers are shown (InputOptions::offered); on unless
  // set off. Switched on while a line is read and before any key of it, the
  // line takes its offer at once: --resume replays its saved lines without
  // offers, each as it was accepted, and offers from the terminal on.
  void setOffersShown(bool on);

  // The line accepted last, as it was read (the back-up line included).
  const std::string& lastAcceptedLine() const { return lastAccepted_; }

 private:
  template <typename TryAccept>
  Answered askUntilAccepted(std::string_view prompt, InputOptions options, AnswerKind kind,
                            TryAccept tryAccept);
  template <typename Convert, typename Check, typename Store>
  Answered askAndStore(std::string_view prompt, InputOptions options, AnswerKind kind,
                       Convert convert, const Check& check, Store store);

  Screen& screen_;
  KeySource& keys_;
  Display& display_;
  PopupKeyHandler* popups_ = nullptr;
  std::vector<AnswerLineObserver*> observers_;
  bool answerFileRules_ = false;
  bool lineLengthRule_ = false;
  bool offersShown_ = true;
  std::string lastAccepted_;
  // While a line is read: its editor, the offer it was asked with and
  // whether any key of it was read.
  LineEditor* lineInProgress_ = nullptr;
  std::string_view offerInProgress_{};
  bool keyOfLineRead_ = false;
};

}  // namespace roomheat
