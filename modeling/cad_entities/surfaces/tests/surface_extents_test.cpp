// The box of each kind of surface lying far from the origin holds the
// surface and nothing more: it starts empty, not at the origin.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/tests/display_fixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "kernel/FacetBodies.h"

namespace {

// The display fixture's top view of the square -10..10 on 200 x 200
// pixels, in which a plane's pixel span is one unit; a started kernel.
class SurfaceExtentsTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
  }
};

// Each kind lies far from the origin, on both sides of it: its own box and
// the box zoom-to-extents frames are its points' and reach no further.
TEST_F(SurfaceExtentsTest, AFarSurfaceIsBoxedAloneWhateverItsKind) {
  const Pt3D c{-300, 200, -100};
  const std::array<Pt3D, 4> corners{c, c + Pt3D{4, 0, 0}, c + Pt3D{4, 4, 0}, c + Pt3D{0, 4, 0}};
  const struct {
    const char* what;
    std::function<EntData*()> make;
    Pt3D low, high;
  } cases[] = {
      {"kernel surface",
       [&] {
         std::vector<kern::Pt> loop;
         for (const Pt3D& p : corners) loop.push_back({p.x, p.y, p.z});
         loop.push_back(loop.front());
         kern::BodyPtr wire, sheet;
         EXPECT_TRUE(kern::PolylineWire(loop, wire).ok());
         EXPECT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
         auto* surface = new ASurfClass;
         ReplaceAcisEntity(surface, sheet.release(), 1);
         return surface;
       },
       c, c + Pt3D{4, 4, 0}},
      {"mesh", [&] { return new MeshClass(corners.data(), 4); }, c, c + Pt3D{4, 4, 0}},
      // The sized plane, thirty pixel spans each way.
      {"clip plane",
       [&] {
         auto* plane = new SurfClass;
         plane->Header.SetSubType(SurfClass::kClipPlaneSubType);
         plane->AssignPoints(&c, 1);
         plane->Normal = plane->BaseZ = {0, 0, 1};
         plane->AxisU = plane->BaseX = {1, 0, 0};
         plane->AxisV = plane->BaseY = {0, 1, 0};
         plane->SetSizeMode(1);
         return plane;
       },
       c - Pt3D{30, 30, 0}, c + Pt3D{30, 30, 0}},
      // The frame's points and its three axis arrows, six pixel spans long.
      {"sketch plane",
       [&] {
         auto* plane = new SurfClass;
         plane->Header.SetSubType(SurfClass::kSketchPlaneSubType);
         const Pt3D frame[3] = {c, c + Pt3D{1, 0, 0}, c + Pt3D{0, 1, 0}};
         plane->AssignPoints(frame, 3);
         plane->Normal = {0, 0, 1};
         return plane;
       },
       c, c + Pt3D{6, 6, 6}},
  };
  const auto near = [](const Pt3D& a, const Pt3D& b) { return Pt3DDistance(a, b) < 1e-6; };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    list_.Clear(true);
    EntData* surface = k.make();
    list_.Append(surface);
    Pt3D low, high;
    ASSERT_TRUE(surface->GetOwnExtents(0, &low, &high));
    EXPECT_TRUE(near(low, k.low) && near(high, k.high))
        << low.x << " " << low.y << " " << low.z << " .. " << high.x << " " << high.y << " " << high.z;
    surface->ComputeExtents(17);
    double b[6];
    GetEntityListExtents(1, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 0);
    EXPECT_TRUE(near({b[0], b[1], b[2]}, k.low) && near({b[3], b[4], b[5]}, k.high)) << "zoom to extents";
  }
  SurfClass bare;
  Pt3D low, high;
  EXPECT_FALSE(bare.GetOwnExtents(0, &low, &high)) << "no points, no box";
  EXPECT_GT(low.x, high.x);
}

}  // namespace
