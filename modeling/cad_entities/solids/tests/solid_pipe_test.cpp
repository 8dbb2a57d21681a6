// Pipes rebuilt from their linked path: rods and tubes along a path given
// in pieces (one reached through a group), and failures that keep the old
// body.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/ProfileBodies.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidPipe.h"
#include "cad_entities/solids/SolidRebuildGroups.h"

namespace {

constexpr double kSolidPipePi = std::numbers::pi;

// Returns -1 when there is no body or the measuring fails, so neither case can pass for an
// expected volume.
double SolidPipeVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

class SolidPipeTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    // The rebuild table is reached by reference and outlives the test, so it has to be copied
    // before the install on the next line changes it; TearDown puts the copy back.
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
  }
  void TearDown() override {
    // The curves hold raw pointers to bodies that wires_ owns. They are cleared first so that no
    // curve is left pointing at a wire once wires_ frees it.
    for (CurveClass* curve : curves_) curve->kernelEntity = nullptr;
    SolidRebuildGroupsTable() = saved_;
    KernelDocumentTest::TearDown();
  }
  EntData* Line(const Pt3D& a, const Pt3D& b) {
    auto* curve = new CurveClass;
    wires_.push_back(MakePolylineWire({a, b}, false));
    curve->kernelEntity = wires_.back().get();
    curves_.push_back(curve);
    list_.Append(curve);
    return curve;
  }
  // A pipe over the path pieces (the middle one through a group) holding
  // an old body that failures must leave.
  SolidClass* Pipe(double outer, double inner) {
    EntData* group = new EntData;
    group->Header.SetKind(EntKind::kGroup);
    list_.Append(group);
    LINK_AddLink(Line({10, 0, 0}, {20, 0, 0}), group, LINK_GROUP, 0, 1);
    auto* pipe = new SolidClass;
    pipe->Header.SubType = kPipeSubtype;
    pipe->data.params[0] = outer;
    pipe->data.params[1] = inner;
    list_.Append(pipe);
    // The pieces are linked out of order, and the first one runs backwards, from x = 30 to 20.
    // Chained, they make one straight path from x = 0 to 30, which is the factor 30 in the
    // expected volumes: the 5 / 3 tube has a ring area of pi * (25 - 9), giving about 1508.
    for (EntData* source : {Line({30, 0, 0}, {20, 0, 0}), group, Line({0, 0, 0}, {10, 0, 0})})
      LINK_AddLink(source, pipe, LINK_SOLID_PIPE, 0, 1);
    // The old body is a unit cube away from the path, so a volume of 1 after a rebuild means that
    // it was left in place.
    CopyAcisEntity(BlockSolid({50, 0, 0}, {51, 1, 1}), pipe, 1);
    return pipe;
  }

  SolidRebuildGroups saved_;
  std::vector<kern::BodyPtr> wires_;
  std::vector<CurveClass*> curves_;
};

TEST_F(SolidPipeTest, RodsAndTubesFollowTheChainedPath) {
  struct Case {
    double outer, inner, volume;  // volume 0: the rebuild fails, the old body stays
  } const cases[] = {
      {5, 0, kSolidPipePi * 25 * 30},
      {5, 3, kSolidPipePi * 16 * 30},
      {5, 5, 0},  // a bore as wide as the pipe
      {5, 6, 0},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outer << " / " << c.inner);
    SolidClass* pipe = Pipe(c.outer, c.inner);
    const short built = pipe->Rebuild();
    if (c.volume == 0) {
      EXPECT_LE(built, 0);
      EXPECT_NEAR(SolidPipeVolume(pipe), 1, 1e-9) << "the old body stays";
    } else {
      EXPECT_GT(built, 0);
      EXPECT_NEAR(SolidPipeVolume(pipe), c.volume, 1e-3 * c.volume);
    }
  }
}

TEST_F(SolidPipeTest, APathWithoutCurvesBuildsNothing) {
  auto* pipe = new SolidClass;
  pipe->Header.SubType = kPipeSubtype;
  // The outer size is valid, which leaves the path as the reason for the 0. The text is put into
  // the path list directly, without links, and the pipe starts with no body, so the null check
  // shows that none was attached.
  pipe->data.params[0] = 2;
  list_.Append(pipe);
  EntData* text = new EntData;
  text->Header.SetKind(EntKind::kText);
  list_.Append(text);
  zolList path;
  path.Add(text);
  EXPECT_EQ(AcisPipeAlongPath(&path, pipe), 0);
  EXPECT_EQ(GetAcisEntity(pipe), nullptr);
}

}  // namespace
