// The rebuild of kernel surfaces by type: a type whose builder is missing
// fails and says so, a type without one keeps its body, a failed build
// keeps the old body, and only a body just built is turned over.
#include <gtest/gtest.h>

#include "acis/AcisBinding.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

// Each table row binds a square sheet to a new surface, runs Regenerate, and checks the result,
// fail state, body pointer, face normal and log. Builders are plain functions installed through
// SetSurfaceBuilder, so one type number serves a failing, a building and an idle build in turn.
// Rows with other types pass a null builder, which clears that entry.
constexpr std::uint8_t kTestType = 200;

// The loop repeats its first corner to close the wire. The sheet is released from its BodyPtr as
// it is handed over, so that pointer no longer deletes it.
void BindSquare(ASurfClass* surface, double side) {
  kern::BodyPtr wire, sheet;
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 0}, {side, 0, 0}, {side, side, 0}, {0, side, 0}, {0, 0, 0}}, wire).ok());
  ASSERT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
  ASSERT_TRUE(ReplaceAcisEntity(surface, sheet.release(), 1));
}

// Same corner order as the starting sheet, so without a reversal both normals agree.
bool BuildsASquare(ASurfClass* surface) {
  BindSquare(surface, 2);
  return true;
}
bool Fails(ASurfClass*) { return false; }
// Reports success without binding anything, which separates a successful build from a new body.
bool KeepsTheBody(ASurfClass*) { return true; }

double NormalZ(ASurfClass& surface) {
  kern::Pt p, n;
  EXPECT_TRUE(kern::FacePointAndNormal(kern::Faces(*GetAcisEntity(&surface)).front(), 0.5, 0.5, p, n).ok());
  return n.z;
}

class SurfaceRebuildTest : public zoltest::KernelDocumentTest {
 protected:
  // Clears the builder even when an ASSERT ends the test early, so later tests don't find it.
  void TearDown() override {
    SetSurfaceBuilder(kTestType, nullptr);
    KernelDocumentTest::TearDown();
  }
};

TEST_F(SurfaceRebuildTest, TheTypeChoosesTheBuild) {
  struct Case {
    const char* name;
    std::uint8_t type;
    SurfaceBuilder builder;
    bool reversed;
    bool ok;
    bool newBody;
    bool turnedOver;
    bool notAvailable;
  };
  for (const Case& c : {
           Case{"a ruled surface without its builder", 11, nullptr, false, false, false, false, true},
           Case{"a tube without its builder", 20, nullptr, false, false, false, false, true},
           Case{"a type without a builder", 68, nullptr, false, true, false, false, false},
           Case{"type 0, reversed, keeps its body as it is", 0, nullptr, true, true, false, false, false},
           Case{"a failing build", kTestType, Fails, true, false, false, false, false},
           Case{"a build that makes a body", kTestType, BuildsASquare, false, true, true, false, false},
           Case{"a reversed build that makes a body", kTestType, BuildsASquare, true, true, true, true, false},
           Case{"a reversed build that keeps the body", kTestType, KeepsTheBody, true, true, false, false, false},
       }) {
    SCOPED_TRACE(c.name);
    SetSurfaceBuilder(kTestType, c.builder);
    ASurfClass surface;
    surface.Header.SetSubType(c.type);
    surface.Reversed = c.reversed ? 1 : 0;
    BindSquare(&surface, 4);
    // Pointer and normal are read before Regenerate, which may replace the body.
    const kern::Body* old = surface.Body;
    const double up = NormalZ(surface);
    zoltest::LogCapture log(Log::Level::Warning);
    EXPECT_EQ(surface.Regenerate(), c.ok);
    EXPECT_EQ(surface.FailState, c.ok ? 0 : 3);
    ASSERT_NE(surface.Body, nullptr);
    EXPECT_EQ(surface.Body != old, c.newBody);
    // With Reversed set, BuildsASquare must give -up but KeepsTheBody still up: turning a kept
    // body would flip it again at each rebuild.
    EXPECT_EQ(NormalZ(surface), c.turnedOver ? -up : up);
    EXPECT_EQ(log.Contains("not available"), c.notAvailable);
  }
}

}  // namespace
