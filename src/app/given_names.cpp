/*
 * Recovers a room name's given characters when its stored screen form contains "?", working one
 * accepted line behind.
 */
#include "app/given_names.h"

#include "app/job_details.h"

namespace roomheat {

void GivenNames::lineAccepted(std::string_view) {
  ++lines_;
  if (nameLine_) {
    const std::string screenName = state_.typed.name;
    if (screenName.find('?') != std::string::npos)
      state_.typed.givenName = givenTextOf(*nameLine_, screenName);
    nameLine_.reset();
  }
  if (survey_.currentQuestion().tag == kRoomNameTag) {
    // Cleared first, so a new room never keeps the previous room's name.
    state_.typed.givenName.clear();
    nameLine_ = keys_.lineAsRead(lines_);
  }
}

}  // namespace roomheat
