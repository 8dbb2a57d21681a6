// The text of a PostScript arc: six decimals and a point in every locale.
#include "display/PostScriptOut.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(PostScriptOut, ArcTextReadsTheSameInEveryLocale) {
  // The name is copied into a string because a later setlocale call may overwrite the buffer the
  // returned pointer refers to.
  const std::string saved = std::setlocale(LC_ALL, nullptr) ? std::setlocale(LC_ALL, nullptr) : "C";
  const std::string want =
      "newpath\n 100.000000 200.500000 12.250000 0.000000 360.000000 arc\n0.25 setlinewidth\n0 setgray\nstroke\n";
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    // A locale that is not installed makes setlocale return null, so its round is skipped rather
    // than failed.
    if (!std::setlocale(LC_ALL, locale)) continue;
    SCOPED_TRACE(locale);
    EXPECT_EQ(PSArcText(100, 200.5, 12.25, 0, 360), want);
    // 1e-7 rounds to 0.000000 at six decimals, with no exponent.
    EXPECT_EQ(PSArcText(-0.5, 1e-7, 3, 30, 405), "newpath\n -0.500000 0.000000 3.000000 30.000000 405.000000 arc\n"
                                                  "0.25 setlinewidth\n0 setgray\nstroke\n");
  }
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_FALSE(PSWriteArc({0, 0, 0}, 1, 0, 360)) << "nothing is written while no file is open";
}

}  // namespace
