// Which renderer draws a view in which display mode, and the entities the
// OpenGL road collects: bodies with facets and the live members of shown
// groups.
#include "cad_entities/core/draw/ShadedFrame.h"

#include <gtest/gtest.h>

#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/tests/display_fixture.h"
#include "cad_entities/misc/group/GroupClass.h"

namespace {

using R = ShadedViewRoute;

TEST(ShadedViewRouteTest, EachModeGoesToItsRenderer) {
  struct Case {
    short mode;
    bool printing, draw3D, interrupted;
    ShadedViewChoice expected;
  };
  const Case cases[] = {
      // Printing and PostScript: the painter's renderer, hidden lines apart.
      {3, true, true, false, {R::kPainter, 3}},
      {6, true, false, false, {R::kPainter, 6}},
      {9, true, true, false, {R::kPainter, 9}},
      {7, true, true, false, {R::kHiddenLines, 7}},
      {8, true, false, false, {R::kHiddenLines, 8}},
      // OpenGL for flat, Gouraud and the analysis; Phong by the scan lines.
      {2, false, true, false, {R::kOpenGL, 2}},
      {3, false, true, false, {R::kOpenGL, 3}},
      {4, false, true, false, {R::kOpenGL, 4}},
      {9, false, true, false, {R::kOpenGL, 9}},
      {5, false, true, false, {R::kScanLine, 5}},
      {6, false, true, false, {R::kScanLine, 5}},
      // Without OpenGL every shaded mode is Phong by the scan lines.
      {2, false, false, false, {R::kScanLine, 5}},
      {4, false, false, false, {R::kScanLine, 5}},
      {9, false, false, false, {R::kNone, 9}},
      {7, false, true, false, {R::kHiddenLines, 7}},
      {8, false, false, false, {R::kHiddenLines, 8}},
      {32, false, true, false, {R::kScanLine, 32}},
      {33, false, true, false, {R::kScanLine, 33}},
      {34, false, false, false, {R::kScanLine, 34}},
      // The stripes wait while the user changes the tool, printing or not.
      {33, false, true, true, {R::kNone, 33}},
      {34, true, true, true, {R::kNone, 34}},
      {32, false, true, true, {R::kScanLine, 32}},
      {3, false, true, true, {R::kOpenGL, 3}},
      // Modes the road does not draw.
      {1, false, true, false, {R::kNone, 1}},
      {16, false, true, false, {R::kNone, 16}},
      {21, false, true, false, {R::kNone, 21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " printing " << c.printing << " GL " << c.draw3D
                                    << " interrupted " << c.interrupted);
    const ShadedViewChoice got = ChooseShadedViewRoute(c.mode, c.printing, c.draw3D, c.interrupted);
    EXPECT_EQ(static_cast<int>(got.route), static_cast<int>(c.expected.route));
    EXPECT_EQ(got.mode, c.expected.mode);
  }
}

class ShadedFrameTest : public DisplayTest {
 protected:
  MeshClass* AddMesh() {
    const Pt3D corners[4] = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};
    auto* mesh = new MeshClass(corners, 4);
    list_.Append(mesh);
    return mesh;
  }
};

TEST_F(ShadedFrameTest, BodiesWithFacetsAndTheLiveMembersOfShownGroups) {
  MeshClass* plain = AddMesh();
  MeshClass* empty = new MeshClass;
  list_.Append(empty);
  MeshClass* hidden = AddMesh();
  hidden->Header.Shown = 0;
  auto* group = new GroupClass;
  MeshClass* member = AddMesh();
  MeshClass* gone = AddMesh();
  group->AddMember(member);
  group->AddMember(gone);
  gone->Header.Deleted = 1;
  list_.Append(group);
  auto* hiddenGroup = new GroupClass;
  MeshClass* hiddenMember = AddMesh();
  hiddenGroup->AddMember(hiddenMember);
  hiddenGroup->Header.Shown = 0;
  list_.Append(hiddenGroup);

  EntityPassList list;
  EXPECT_EQ(CollectShadedEntities(list, 3), 2);
  EXPECT_EQ(list, (EntityPassList{plain, member}));
}

}  // namespace
