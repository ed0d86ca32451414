/*
 * Passes keys on from the saved source until it returns none, then from the typed one; the flag is
 * set before the hook runs and never reset.
 */
#include "answers/resume_keys.h"

namespace roomheat {

void ResumeKeys::switchToTerminal() {
  atTerminal_ = true;
  if (onSavedUsedUp_) onSavedUsedUp_();
}

std::optional<Key> ResumeKeys::nextKey() {
  if (!atTerminal_) {
    if (auto key = saved_.nextKey()) return key;
    switchToTerminal();
  }
  return typed_.nextKey();
}

bool ResumeKeys::keyWaiting() {
  if (!atTerminal_) return saved_.keyWaiting();
  return typed_.keyWaiting();
}

void ResumeKeys::discardTypeAhead() {
  if (atTerminal_) typed_.discardTypeAhead();
}

}  // namespace roomheat
