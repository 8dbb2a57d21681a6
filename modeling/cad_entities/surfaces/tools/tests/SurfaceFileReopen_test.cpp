// Planes, spheres and linked surface copies saved and opened again keep
// what they are.
#include <gtest/gtest.h>

#include "base/FileSpec.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/surfaces/tools/PlaneSurfaceTool.h"
#include "cad_entities/surfaces/tools/SurfacePrimitiveBuilds.h"
#include "cad_entities/surfaces/tools/tests/SurfaceToolFixture.h"
#include "preferences/PrefsMgr.h"
#include "misc/transform/LinkedCopies.h"
#include "testing/test_env.h"
#include "windows/WindowFileHooks.h"

namespace {

class SurfaceFileReopenTest : public SurfaceToolTest {
 protected:
  // The window file hooks go in once the base has set up; each test saves into a temporary folder.
  void SetUp() override {
    SurfaceToolTest::SetUp();
    InstallWindowFileHooks();
    folder_ = zoltest::MakeTempFolder("surfreopen");
  }
  void TearDown() override {
    // Empty hooks replace the installed ones before the base tears down, so they do not outlast
    // this test.
    FILE_SetDocumentHooks(FileDocumentHooks{});
    SurfaceToolTest::TearDown();
  }
  PrefsMgr prefs_;
  std::string folder_;
};

TEST_F(SurfaceFileReopenTest, PlanesPrimitivesAndLinkedCopiesReopen) {
  // Each entry builds its shape in an empty document and returns whether that succeeded, so a
  // failed build stops the test before anything is saved.
  const struct {
    const char* name;
    bool (*make)();
  } cases[] = {
      {"plane", [] { return MakePlane({{0, 0, 1}, {1, 2, 3}}) != nullptr; }},
      {"sphere", [] { return BuildSurfSphere({0, 0, 0}, {0, 0, 2}).refusal == SurfPrimRefusal::kNone; }},
      // Their surfaces' copies gathered in a group.
      {"cylinder", [] { return BuildSurfCylinder({0, 0, 0}, {0, 0, 3}, 1).refusal == SurfPrimRefusal::kNone; }},
      {"block", [] { return BuildSurfBlock({0, 0, 0}, {0, 0, 2}, 1, 3).refusal == SurfPrimRefusal::kNone; }},
      {"pyramid", [] { return BuildSurfPyramid({0, 0, 0}, {0, 0, 2}, 1, 5).refusal == SurfPrimRefusal::kNone; }},
      {"copy", [] {
         // The list ends up with the sphere and a copy linked to it, and both have to come back.
         const SurfPrimOutcome o = BuildSurfSphere({0, 0, 0}, {0, 0, 2});
         EntData* copy = nullptr;
         return MakeLinkedCopy(o.built.object, &copy, Xform3D(), true, true, 0) == 1;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied so that the counts and the area belong to this case alone.
    gEntList->DeleteAll();
    ASSERT_TRUE(c.make());
    // Taken before saving. Opening has to replace what is listed: if it added to it, the count
    // would double.
    const Counts made = Count();
    const double area = SurfaceArea();
    const std::string name = std::string(c.name) + ".pn";
    ASSERT_EQ(FILE_SaveFile(FileSpec(folder_.c_str(), name.c_str()), 1, -1), 1);
    FileSpec spec(folder_.c_str(), name.c_str());
    ASSERT_EQ(FILE_OpenFile(spec, 1, 101), 1);
    EXPECT_EQ(Count(), made);
    // The tolerance is relative, because the shapes differ in size.
    EXPECT_NEAR(SurfaceArea(), area, 1e-6 * area);
  }
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
