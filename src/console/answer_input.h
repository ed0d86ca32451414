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

struct InputOptions {
  bool suppressQuestionMark = false;
  bool stayOnLine = false;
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

 private:
  Screen& screen_;
  KeySource& keys_;
  Display& display_;
  PopupKeyHandler* popups_ = nullptr;
};

}  // namespace roomheat
