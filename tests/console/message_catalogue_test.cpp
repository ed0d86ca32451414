/*
 * Checks the catalogue through its two static lookups: find takes a full id and may come back
 * empty, while errorText takes a bare error number and always yields a text in these cases.
 */
#include "console/message_catalogue.h"

#include <gtest/gtest.h>

namespace roomheat {
namespace {

TEST(MessageCatalogue, HoldsTheTextsTheProgramShows) {
  const CatalogueEntry expected[] = {
      {0x1005, "Illegal function call"},
      {0x1006, "Overflow"},
      {0x100B, "Division by zero"},
      {0x100D, "Type mismatch"},
      {0x103E, "Input past end of file"},
      {0x10FF, "Unprintable error"},
      {0x8000, "Redo from start"},
      {0x8007, "Hit any key to return to system"},
      {0x8008, " in "},
      {0x800B, "module "},
      {0x800C, " at address "},
      {0x800D, "*Break*"},
  };
  for (const CatalogueEntry& entry : expected) {
    SCOPED_TRACE(entry.id);
    EXPECT_EQ(MessageCatalogue::find(entry.id), entry.text);
  }
}

// Error n sits at id 0x1000 + n, so 62 (0x3E) reads entry 0x103E. Number 7 has no entry and gets
// the text of 0x10FF.
TEST(MessageCatalogue, ErrorTextFallsBackToUnprintableError) {
  EXPECT_EQ(MessageCatalogue::errorText(62), "Input past end of file");
  for (ErrorNumber n : {ErrorNumber{1}, ErrorNumber{7}, ErrorNumber{254}, ErrorNumber{255}}) {
    EXPECT_EQ(MessageCatalogue::errorText(n), "Unprintable error") << int{n};
  }
  EXPECT_FALSE(MessageCatalogue::find(0x1007).has_value());
}

}  // namespace
}  // namespace roomheat
