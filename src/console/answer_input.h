#pragma once
// Answer input: a prompt, one edited line, its conversion to the kind of value
// asked for, and the "Redo from start" cycle until a line is accepted.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/ports.h"
#include "console/screen.h"

namespace roomheat {

enum class AnswerKind { Integer16, Single, Text, FixedText };

// What the end of piped input means at a question, under answer-file rules
// (AnswerInput::setAnswerFileRules); without them it is always error 62.
enum class EndOfInput {
  Error,      // "Input past end of file": an answer is missing
  EmptyLine,  // the question takes an empty line, as if Enter were pressed
  NormalEnd,  // the survey is complete: a normal end (StopCode 0)
};

struct InputOptions {
  bool suppressQuestionMark = false;
  bool stayOnLine = false;
  EndOfInput atEndOfInput = EndOfInput::Error;
};

// A blank-padded field of exactly n characters (FixedText(n)).
struct FixedTextRef {
  char* field;
  std::size_t n;
};

// What a caller's own check says of a converted answer; anything but Accept
// refuses the line the way an unconvertible one is refused.
enum class Refusal { Accept, RedoFromStart, Overflow, TypeMismatch };
using TextCheck = std::function<Refusal(std::string_view text)>;
using SingleCheck = std::function<Refusal(float value)>;
using Integer16Check = std::function<Refusal(std::int16_t value)>;

// The number at the start of a text; 0 when there is none, and also 0 for a
// number that reaches the largest double or carries a '%' or '&' suffix that
// does not fit it (see scanNumberForStore to tell those apart).
double numericValueOf(std::string_view text);

// numericValueOf for a caller that must refuse what it cannot store: the
// value, or Refusal::Overflow (the number reaches the largest double) or
// Refusal::TypeMismatch (a suffix that does not fit), with the value 0.
struct StoredNumber {
  double value = 0.0;
  Refusal refusal = Refusal::Accept;
};
StoredNumber scanNumberForStore(std::string_view text);

void assignFixedText(char* field, std::size_t n, std::string_view text);
std::string fixedFieldText(const char* field, std::size_t n);
bool textEquals(std::string_view a, std::string_view b);

// Keys that open a pop-up window over the line being typed (help, rooms so
// far). The handler draws and removes its window itself and reads its own
// keys; it answers whether the break key was pressed inside it.
class PopupKeyHandler {
 public:
  virtual ~PopupKeyHandler() = default;
  // Whether this key opens a window (it then never reaches the line).
  virtual bool opensPopup(const Key& key) const = 0;
  enum class Outcome { Closed, Break };
  virtual Outcome showPopup(const Key& key, Screen& screen, KeySource& keys, Display& display) = 0;
};

// Told of every answer line the input reads, before the program acts on it.
class AnswerLineObserver {
 public:
  virtual ~AnswerLineObserver() = default;
  // A line taken as the answer.
  virtual void lineAccepted(std::string_view line) = 0;
  // A line refused with `why` for an answer of `kind`. The observer may end
  // the run here by throwing a StopSignal; otherwise the question is asked
  // again after "Redo from start".
  virtual void lineRefused(std::string_view line, AnswerKind kind, Refusal why) = 0;
};

class AnswerInput {
 public:
  AnswerInput(Screen& screen, KeySource& keys, Display& display)
      : screen_(screen), keys_(keys), display_(display) {}

  void inputAnswer(std::string_view prompt, InputOptions options, std::int16_t& target,
                   const Integer16Check& check = {});
  void inputAnswer(std::string_view prompt, InputOptions options, float& target,
                   const SingleCheck& check = {});
  void inputAnswer(std::string_view prompt, InputOptions options, std::string& target,
                   const TextCheck& check = {});
  void inputAnswer(std::string_view prompt, InputOptions options, FixedTextRef target,
                   const TextCheck& check = {});

  // The line editor: returns the typed text when Enter is pressed.
  std::string readAnswerLine(InputOptions options);

  void setPopupKeyHandler(PopupKeyHandler* handler) { popups_ = handler; }
  void setLineObserver(AnswerLineObserver* observer) { observer_ = observer; }
  // Answer-file rules for the end of input: a last line without its line end
  // is still a line, and each question's InputOptions::atEndOfInput applies.
  void setAnswerFileRules(bool on) { answerFileRules_ = on; }

 private:
  template <typename TryAccept>
  void askUntilAccepted(std::string_view prompt, InputOptions options, AnswerKind kind,
                        TryAccept tryAccept);

  Screen& screen_;
  KeySource& keys_;
  Display& display_;
  PopupKeyHandler* popups_ = nullptr;
  AnswerLineObserver* observer_ = nullptr;
  bool answerFileRules_ = false;
};

}  // namespace roomheat
