// The poly net rebuilt from its rails and the sections its option picks out
// of the linked parents; a failure keeps the old body.
#include "cad_entities/curves/PolyNetSurface.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "kernel/Measure.h"

namespace {

using namespace curvetest;

// Parents by letter: the rails at x = 0 and x = 4 from y = 0 to 10, sections
// across them at y = 0, 5 and 10, a stray line far off, and a gap (a link
// whose parent is gone).
Owned PolyNetSurfaceMake(char what) {
  switch (what) {
    case 'r': return Line({0, 0, 0}, {0, 10, 0});
    case 'R': return Line({4, 0, 0}, {4, 10, 0});
    case '0': return Line({0, 0, 0}, {4, 0, 0});
    case '5': return Line({0, 5, 0}, {4, 5, 0});
    case 'T': return Line({0, 10, 0}, {4, 10, 0});
    default: return Line({50, 50, 50}, {60, 50, 50});
  }
}

// Links parents to one poly net surface and rebuilds it. Messages are left on, but an answerer
// replies 1 to them, so a failing rebuild cannot stop at an open box.
class PolyNetTest : public KernelContextTest {
 protected:
  void SetUp() override {
    KernelContextTest::SetUp();
    InstallCurveKernelServices();
    SetSilentMessages(false);
    SetMessageBoxDlgAnswerer([](const char*, const char*, int) { return 1; });
    surface_.Header.SubType = ASURF_POLY_NET;
  }
  void TearDown() override {
    // Comes before the base TearDown, so that the links and curves are gone while the kernel
    // context is still up.
    Unlink();
    SetMessageBoxDlgAnswerer({});
    KernelContextTest::TearDown();
  }
  // The links go first, while both ends are alive; clearing the vector then frees the curves.
  void Unlink() {
    for (Owned& parent : parents_) LINK_Unlink(parent.get(), &surface_);
    parents_.clear();
  }
  // The order of the letters is the order of the parents, counted from 1. An underscore links a
  // stray line and then empties that link, so the gap keeps its place in the sequence.
  void Link(const char* parents) {
    for (const char* p = parents; *p; ++p) {
      Owned& parent = parents_.emplace_back(PolyNetSurfaceMake(*p == '_' ? 's' : *p));
      LINK_AddLink(parent.get(), &surface_, LINK_POLY_SURF, 0, LinkFlag::kDependency);
      if (*p == '_') LINK_FindLink(parent.get(), &surface_, LINK_POLY_SURF)->other = nullptr;
    }
  }
  ASurfClass surface_;
  std::vector<Owned> parents_;
};

// Parents 1 and 2 are the rails. Sections start at parent 3 for option 2 and at parent 6
// otherwise, and run to the end or to the first gap. In "rRsss05T" the strays fill places 3 to 5,
// so 0, 5 and T are read from place 6.
TEST_F(PolyNetTest, SectionsStartWhereTheOptionSaysAndEndAtAGap) {
  struct Case {
    const char* what;
    std::int16_t option;
    const char* parents;
    bool built;
  };
  const Case cases[] = {
      {"sections from parent 3", 2, "rR05T", true},
      {"sections from parent 6, 3 to 5 unused", 0, "rRsss05T", true},
      {"sections from parent 6 for any other option", 1, "rRsss05T", true},
      {"a gap ends the sections", 2, "rR0T_s", true},
      {"no parent 6", 0, "rR05T", false},
      {"a gap at the first section", 2, "rR_0T", false},
      {"one rail", 2, "r", false},
      {"sections the rails do not meet", 2, "rRsss", false},
  };
  const SurfaceBuilder rebuild = SurfaceBuilderFor(ASURF_POLY_NET);
  ASSERT_NE(rebuild, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Unlink();
    Link(c.parents);
    // A unit block stands in as the old body. Its area is 6 while the net between the rails covers
    // 4 x 10 = 40, so the area tells which body the surface holds afterwards.
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, block).ok());
    // Kept for comparing addresses: after a failure the surface must hold this very body, not an
    // equal one.
    const kern::Body* old = block.get();
    ReplaceAcisEntity(&surface_, block.release(), 1);
    surface_.Options[0] = c.option;
    EXPECT_EQ(rebuild(&surface_), c.built);
    ASSERT_NE(surface_.Body, nullptr);
    double area = 0;
    ASSERT_TRUE(kern::Area(*surface_.Body, 1e-6, area).ok());
    EXPECT_NEAR(area, c.built ? 40 : 6, 1e-3);
    if (!c.built) {
      EXPECT_EQ(surface_.Body, old);
    }
  }
}

}  // namespace
