// Fillet surfaces between two sheets, or a solid's face and a sheet: the
// strip alone becomes the surface's body; failures keep the old body and
// only the last try reports.
#include <gtest/gtest.h>

#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/FilletSurface.h"
#include "kernel/Attributes.h"
#include "kernel/Measure.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

// Counts the captured lines that mention a message box. The comparison yields 0 or 1, so a line
// counts once however often the words occur in it.
int Reports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

// The face of the body flat on the axis at the value.
kern::Ref FlatFace(kern::Body& body, int axis, double at) {
  // Each face is copied into a body of its own so that its box covers that face alone. The face
  // matches when both ends of the box on the axis lie within 1e-9 of the value, which rules out a
  // face that merely touches it. Faces whose piece or box fails are passed over.
  for (const kern::Ref& face : kern::Faces(body)) {
    kern::BodyPtr piece;
    kern::Box box;
    if (!kern::PieceBody(face, piece).ok() || !kern::BodyBox(*piece, true, box).ok()) continue;
    const double low[3] = {box.low.x, box.low.y, box.low.z}, high[3] = {box.high.x, box.high.y, box.high.z};
    if (std::fabs(low[axis] - at) < 1e-9 && std::fabs(high[axis] - at) < 1e-9) return face;
  }
  // An empty reference tells the caller that no face lies there.
  return {};
}

class FilletSurfaceTest : public zoltest::KernelDocumentTest {
 protected:
  // The floor is the 10 x 10 top of a slab at z = 0, the wall the 10 x 10 side of a second block
  // at x = 0. They meet at a right angle along the y axis from 0 to 10, so the expected areas can
  // be worked out by hand. The slab itself is kept for the case with a solid parent.
  void SetUp() override {
    KernelDocumentTest::SetUp();
    floorSolid = BlockSolid({0, 0, -1}, {10, 10, 0});
    floor = SheetOf(*GetAcisEntity(floorSolid), 2, 0);
    wall = SheetOf(*BlockSolid({-1, 0, 0}, {0, 10, 10})->data.body, 0, 0);
  }
  ASurfClass* SheetOf(kern::Body& body, int axis, double at) {
    kern::BodyPtr piece;
    EXPECT_TRUE(kern::PieceBody(FlatFace(body, axis, at), piece).ok());
    auto* sheet = new ASurfClass;
    ReplaceAcisEntity(sheet, piece.release(), 1);
    list_.Append(sheet);
    return sheet;
  }
  // Builds a fillet that has not been regenerated yet. It is given a whole unit block as its old
  // body, because six faces can't be mistaken for a strip: a failed build is recognised by their
  // still being there.
  ASurfClass* Fillet(EntData* p1, EntData* p2, double radius, std::int16_t option) {
    auto* s = new ASurfClass;
    s->Header.SetSubType(ASURF_FILLET);
    list_.Append(s);
    LINK_AddLink(p1, s, LINK_FILLET_SURF, 0, 4);
    LINK_AddLink(p2, s, LINK_FILLET_SURF, 0, 1);
    s->RealParams[0] = radius;
    s->Options[0] = option;
    // Both points lie in the open quarter x > 0, z > 0 between the sheets, halfway along their
    // common edge.
    const Pt3D points[2] = {{0.5, 5, 1.5}, {1.5, 5, 0.5}};
    s->AssignPoints(points, 2);
    kern::BodyPtr old;
    EXPECT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, old).ok());
    ReplaceAcisEntity(s, old.release(), 1);
    return s;
  }
  SolidClass* floorSolid = nullptr;
  ASurfClass* floor = nullptr;
  ASurfClass* wall = nullptr;
};

TEST_F(FilletSurfaceTest, TheStripBetweenTheParentsBecomesTheBody) {
  // The id of the slab's top face goes into RealParams[2] below. A solid parent has several faces,
  // so the fillet needs to be told which one to use.
  const int top = GetTopologyId(FlatFace(*GetAcisEntity(floorSolid), 2, 0));
  struct Case {
    const char* name;
    bool solidParent;
    double radius;
    std::int16_t option;
    bool ok;
    int reports;
    std::size_t faces = 1;
  };
  // Radius 20 is more than the 10 units either sheet reaches from the common edge, so that build
  // has to fail with one report. Option 1 yields three faces: the strip and the two cut parents.
  for (const Case& c : {Case{"two sheets, sheet method", false, 2, 0, true, 0},
                        Case{"a solid's face and a sheet", true, 2, 0, true, 0},
                        Case{"too big a radius", false, 20, 0, false, 1},
                        Case{"keeping the parents cut back", false, 2, 1, true, 0, 3}}) {
    SCOPED_TRACE(c.name);
    ASurfClass* fillet = Fillet(c.solidParent ? static_cast<EntData*>(floorSolid) : floor, wall, c.radius, c.option);
    fillet->RealParams[2] = top;
    // The capture has to exist before Regenerate, since the reports are counted from what is
    // logged during that call.
    zoltest::LogCapture log(Log::Level::Warning);
    EXPECT_EQ(IsFilletSurface(fillet), true);
    EXPECT_EQ(fillet->Regenerate(), c.ok);
    EXPECT_EQ(Reports(log), c.reports);
    kern::Body* body = GetAcisEntity(fillet);
    ASSERT_TRUE(body);
    if (!c.ok) {
      EXPECT_EQ(kern::Faces(*body).size(), 6u) << "the old body stays";
      continue;
    }
    ASSERT_EQ(kern::Faces(*body).size(), c.faces);
    double area = 0;
    ASSERT_TRUE(kern::Area(*body, 1e-6, area).ok());
    // The strip is a quarter cylinder of radius 2 and length 10: pi / 2 * 2 * 10, about 31.4. Each
    // kept parent loses 2 of its 10 units of width, which leaves 2 * 8 * 10 = 160 for the pair and
    // about 191.4 in all.
    const double parents = c.faces == 1 ? 0 : 2 * (10 - 2) * 10;
    EXPECT_NEAR(area, parents + M_PI / 2 * 2 * 10, 1e-3);
  }
}

TEST_F(FilletSurfaceTest, NewFacesMakeOneSheet) {
  kern::BodyPtr two, single;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, two).ok());
  ASurfClass* target = Fillet(floor, wall, 2, 0);
  const std::vector<kern::Ref> faces = kern::Faces(*two);
  // The extraction takes the faces whose id is -1 as new. Here the first two of the six are new
  // and four carry the id 7, so the target has to end up with exactly two faces.
  for (std::size_t i = 0; i < faces.size(); ++i) kern::SetId(faces[i], i < 2 ? -1 : 7);
  ASSERT_EQ(ExtractNewFaceSheet(two.get(), target), 1);
  EXPECT_EQ(kern::Faces(*GetAcisEntity(target)).size(), 2u) << "every new face, not only the last";
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, single).ok());
  // With an id on every face there is nothing new to extract, and the call returns 0.
  for (const kern::Ref& face : kern::Faces(*single)) kern::SetId(face, 7);
  EXPECT_EQ(ExtractNewFaceSheet(single.get(), target), 0);
}

}  // namespace
