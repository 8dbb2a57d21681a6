// The bar's canonical texts read as numbers the same way in every locale.
#include "misc/DataEntryNumber.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(DataEntryNumber, CanonicalTextsReadInEveryLocale) {
  struct Case {
    const char* text;
    bool taken;
    // Rejected rows expect 7, the number the output starts with, so they also check that a refused
    // text leaves the caller's value as it was.
    double value;
  };
  const Case cases[] = {
      {"0.6", true, 0.6},  {" -2.5 ", true, -2.5}, {"+1e2", true, 100}, {"0,6", false, 7}, {"", false, 7},
      {"  ", false, 7},    {"1.5mm", false, 7},    {"nan", false, 7},   {"inf", false, 7}, {"1e999", false, 7},
      {"+-1", false, 7},   {"--1", false, 7},      {"0x10", false, 7},  {nullptr, false, 7},
  };
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string that the query returned.
  const std::string restore = saved ? saved : "C";
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    // A locale the machine lacks is skipped, so the run with a decimal comma needs de_DE.UTF-8
    // installed.
    if (!std::setlocale(LC_NUMERIC, locale)) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " '" + (c.text ? c.text : "(null)") + "'");
      double value = 7;
      EXPECT_EQ(ReadDataEntryNumber(c.text, &value), c.taken);
      EXPECT_EQ(value, c.value);
    }
  }
  std::setlocale(LC_NUMERIC, restore.c_str());
}

}  // namespace
