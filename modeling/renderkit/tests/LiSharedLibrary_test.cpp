// A library loaded on first use: its functions call the library's own; a
// library that cannot be loaded, or lacks a function, makes the function
// answer its failure value and says why.
#include <gtest/gtest.h>

#include <cmath>

#include "renderkit/LiSharedLibrary.h"

namespace {

LiSharedLibrary& Maths() {
  static LiSharedLibrary library("libm.so.6");
  return library;
}

LiSharedLibrary& Missing() {
  static LiSharedLibrary library("libzol-no-such-library.so.1");
  return library;
}

// Defined here under other names: the real names are the library's own.
LI_LOADED_FUNCTION(Maths(), -1.0, double, LoadedHypot, (double x, double y), (x, y))
LI_LOADED_FUNCTION(Missing(), -1.0, double, MissingHypot, (double x, double y), (x, y))
int gCalls = 0;
LI_LOADED_PROCEDURE(Missing(), MissingProcedure, (int* calls), (calls))

TEST(LiSharedLibrary, AFunctionCallsTheLibrarysOwnOnceLoaded) {
  void* hypot = Maths().Function("hypot");
  ASSERT_NE(hypot, nullptr) << Maths().Problem();
  EXPECT_TRUE(Maths().Available());
  EXPECT_EQ(Maths().Problem(), "");
  using Hypot = double (*)(double, double);
  EXPECT_EQ(reinterpret_cast<Hypot>(hypot)(3, 4), 5.0);
  // LoadedHypot looks up a name the library lacks: the failure value, and why.
  EXPECT_EQ(LoadedHypot(3, 4), -1.0);
  EXPECT_NE(Maths().Problem().find("libm.so.6 lacks LoadedHypot"), std::string::npos) << Maths().Problem();
}

TEST(LiSharedLibrary, ALibraryThatCannotBeLoadedAnswersFailureAndSaysWhy) {
  EXPECT_EQ(MissingHypot(3, 4), -1.0);
  MissingProcedure(&gCalls);
  EXPECT_EQ(gCalls, 0);
  EXPECT_FALSE(Missing().Available());
  EXPECT_EQ(Missing().Function("hypot"), nullptr);
  EXPECT_NE(Missing().Problem().find("libzol-no-such-library.so.1"), std::string::npos) << Missing().Problem();
}

}  // namespace
