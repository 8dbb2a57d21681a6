// The check of bodies read from model records ("AcisCheckOnOpen").
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "acis/AcisBinding.h"
#include "acis/KernelData.h"
#include "acis_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Booleans.h"
#include "kernel/Check.h"
#include "kernel/Storage.h"
#include "preferences/PrefsMgr.h"
#include "testing/log_capture.h"

namespace {

// Counts log lines, not problems; the match is case sensitive.
int Faults(const zoltest::LogCapture& log) {
  const auto& lines = log.Lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.find("fault") != std::string::npos; }));
}

class CheckOnOpen : public acistest::AcisTest {
 protected:
  // A block whose first two vertices no longer lie on their edges.
  static kern::BodyPtr MovedVertexBlock() {
    // Saving as text lets the points be overwritten in the stored form, which gives a body whose
    // geometry disagrees with its topology.
    kern::BodyPtr block(Box(4, 3, 2));
    std::ostringstream out;
    EXPECT_TRUE(kern::SaveBodies({block.get()}, out, kern::DataFormat::Text).ok());
    std::string text = out.str();
    size_t vertex = 0;
    for (const char* moved : {"9 9 9", "-9 9 -9"}) {
      // Starting one past the last match makes the second pass find the next vertex record instead
      // of the same one.
      vertex = text.find("\nVe\n", vertex + 1);
      EXPECT_NE(vertex, std::string::npos);
      // The marker is four characters long, so vertex + 4 is the start of the tolerance line, and
      // the character after that line's end begins the point. The box reaches only to 2, 1.5 and
      // 1, so a point at 9 is far off its edges.
      const size_t point = text.find('\n', vertex + 4) + 1;  // after the tolerance line
      text.replace(point, text.find('\n', point) - point, moved);
    }
    std::istringstream in(text);
    std::vector<kern::BodyPtr> restored;
    EXPECT_TRUE(kern::RestoreBodies(in, kern::DataFormat::Text, restored).ok());
    return restored.empty() ? nullptr : std::move(restored.front());
  }

  // A body left empty: the tool of a union.
  static kern::BodyPtr EmptyBody() {
    kern::BodyPtr tool(Box(1, 1, 1)), blank(Box(2, 2, 2));
    // The union moves everything into the blank, which is discarded here.
    EXPECT_TRUE(kern::Unite(*tool, *blank).ok());
    return tool;
  }

  // Writes the body as a solid's record carries it and reads it into loaded_.
  short RoundTrip(kern::BodyPtr body) {
    SolidClass saved;
    // The solid takes the body over directly, so the caller needs a copy if it wants to go on
    // using it.
    saved.data.body = body.release();
    acistest::TempStream stream;
    EXPECT_EQ(WriteEntityAcisBody(&saved, stream.file), kKernelDataWritten);
    std::rewind(stream.file);
    return ReadEntityAcisBody(&loaded_, stream.file);
  }

  PrefsMgr prefs_;
  SolidClass loaded_;
};

TEST_F(CheckOnOpen, FaultyBodyIsBoundAndReportedOnlyWhenSwitchedOn) {
  kern::BodyPtr faulty = MovedVertexBlock();
  ASSERT_NE(faulty, nullptr);
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*faulty, problems).ok());
  // More than one problem is needed for the count below to show that a body is reported with a
  // single line, however many problems it has.
  ASSERT_GT(problems.size(), 1u);

  for (const std::int16_t on : {0, 1}) {
    SCOPED_TRACE(on);
    prefs_.filePrefs.AcisCheckOnOpen = on;
    kern::BodyPtr copy;
    // The round trip consumes its body, so each pass gets a fresh copy.
    ASSERT_TRUE(kern::Copy(*faulty, copy).ok());
    zoltest::LogCapture log(Log::Level::Warning);
    EXPECT_EQ(RoundTrip(std::move(copy)), 1);
    EXPECT_NE(loaded_.data.body, nullptr);
    // The switch value doubles as the expected count: no line with 0, one line with 1. The body is
    // bound in both cases, so the check reports a fault but does not reject the body.
    EXPECT_EQ(Faults(log), on);
  }
}

TEST_F(CheckOnOpen, SoundBodyIsNotReported) {
  prefs_.filePrefs.AcisCheckOnOpen = 1;
  zoltest::LogCapture log(Log::Level::Warning);
  EXPECT_EQ(RoundTrip(kern::BodyPtr(Box())), 1);
  EXPECT_NE(loaded_.data.body, nullptr);
  EXPECT_EQ(Faults(log), 0);
}

// A check that cannot run differs from one that finds faults: the read answers 0 and leaves no
// body. With the switch off the same empty body is read and answered with 1, which shows that the
// check, not the reader, turned it away.
TEST_F(CheckOnOpen, BodyTheCheckCannotRunOnIsDropped) {
  prefs_.filePrefs.AcisCheckOnOpen = 1;
  EXPECT_EQ(RoundTrip(EmptyBody()), 0);
  EXPECT_EQ(loaded_.data.body, nullptr);

  prefs_.filePrefs.AcisCheckOnOpen = 0;
  EXPECT_EQ(RoundTrip(EmptyBody()), 1);
}

}  // namespace
