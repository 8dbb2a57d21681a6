// What older 3D files say about looking at their models: the named views
// that become the document's user views, the projection the sheet views are
// drawn with, and arrowhead sizes of millimetre files.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/NamedViewEntity.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/ModelWindowData.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/tests/OldImportFixture.h"

namespace {

using namespace tarvex;
using zoltest::OldModel;
using zoltest::OldNamedView;
using zoltest::OldProductFile;
using zoltest::OldSheetView;

int gViewMenuBuilds = 0;

class OldViewImportTest : public zoltest::OldImportDocumentTest {
 protected:
  void SetUp() override {
    OldImportDocumentTest::SetUp();
    CurrentDocumentViews().views.clear();
    gViewMenuBuilds = 0;
    SetEntApiHooks({HandOverNamedView, [] { ++gViewMenuBuilds; }});
  }
  void TearDown() override {
    SetEntApiHooks({});
    CurrentDocumentViews().views.clear();
    OldImportDocumentTest::TearDown();
  }
  static const ViewData* UserView(const std::string& name) {
    for (const ViewData& v : CurrentDocumentViews().views)
      if (v.subType == ViewData::kUserView && name == v.Name()) return &v;
    return nullptr;
  }
};

void ExpectNear(const Pt3D& got, const Pt3D& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
  EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

// The standard names are the window's own views ("Top" is dropped, "top"
// is not); a name a user view has already gets a number, a camera with its
// eye on its target makes no view, and millimetres become inches.
TEST_F(OldViewImportTest, NamedViewsOfTheFileBecomeTheDocumentsUserViews) {
  for (const std::uint8_t flavour : {0, 1}) {
    CurrentDocumentViews().views.clear();
    ViewClass kept;
    ASSERT_TRUE(kept.LookAt({0, 0, 5}, {0, 0, 0}, {0, 1, 0}));
    StoreView(kept, "Side");
    const double unit = flavour == 1 ? 1 / 25.4 : 1;
    OldProductFile file;
    file.flavour = flavour;
    file.namedViews = {{"Top", {0, 0, 0}, {0, 0, 10}, {0, 1, 0}},
                       {"top", {0, 0, 0}, {0, 0, 10}, {0, 1, 0}},
                       {"side", {25.4, 0, 0}, {254, 0, 0}, {0, 0, 1}},
                       {"Flat", {1, 1, 1}, {1, 1, 1}, {0, 1, 0}}};
    Import(file);
    EXPECT_EQ(StoredViewNames(), (std::vector<std::string>{"Side", "top", "side-1"})) << int{flavour};
    const ViewData* side = UserView("side-1");
    ASSERT_NE(side, nullptr);
    ExpectNear(side->eye, Pt3D(254 * unit, 0, 0), "eye");
    ExpectNear(side->reference, Pt3D(25.4 * unit, 0, 0), "reference");
    ExpectNear(side->up, Pt3D(0, 0, 1), "up");
    EXPECT_EQ(gViewMenuBuilds, flavour + 1) << "the menus follow once per import";
    EXPECT_TRUE(Entities(EntKind::kView).empty());
  }
}

// The world-to-view matrix of a front view seen from (0, -distance, 0):
// x to the right, z up, the line of sight along +y.
Matrix16 FrontView(double distance) { return {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, -distance, 0, 0, 0, 1}; }

// The matrix decides, whatever the scalar camera beside it says; without
// one the scalar camera stands in, and without either no drawing view is
// made. A millimetre file's camera and model window come in inches.
TEST_F(OldViewImportTest, SheetViewsLookThroughTheFilesProjection) {
  struct Case {
    const char* what;
    std::uint8_t flavour;
    std::optional<Matrix16> worldToView;
    Pt3D eyeOffset;
    bool made;
    // The eye, the direction from the target to the eye, up, and where the
    // model point (1, 7, 2) is seen on the view plane.
    Pt3D eye, sight, up;
    double seenX, seenY;
  };
  const Matrix16 none{};
  const Case cases[] = {
      {"front matrix beside a top camera", 0, FrontView(5), {0, 0, 10}, true, {0, -5, 0}, {0, -1, 0}, {0, 0, 1}, 1, 2},
      {"front matrix of a metric file", 1, FrontView(254), {0, 0, 10}, true, {0, -10, 0}, {0, -1, 0}, {0, 0, 1}, 1, 2},
      {"no matrix: the scalar camera", 0, none, {10, 0, 0}, true, {10, 0, 0}, {1, 0, 0}, {0, 1, 0}, -2, 7},
      {"no camera at all", 0, none, {0, 0, 0}, false, {}, {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    list_.Clear(true);
    OldProductFile file;
    file.flavour = c.flavour;
    file.models = {{"Body", 0, nullptr}};
    OldSheetView sheetView{"Front", 0, 0};
    sheetView.eyeOffset = c.eyeOffset;
    sheetView.worldToView = c.worldToView;
    file.sheets = {{sheetView}};
    Import(file);
    const auto views = Entities(EntKind::kAuxView);
    ASSERT_EQ(views.size(), c.made ? 1u : 0u) << c.what;
    if (!c.made) continue;
    const auto* view = static_cast<AuxViewClass*>(views[0]);
    const ViewClass* camera = view->data.Camera;
    ASSERT_NE(camera, nullptr) << c.what;
    ExpectNear(camera->eye, c.eye, c.what);
    ExpectNear(camera->ViewDirection(), c.sight, c.what);
    ExpectNear(camera->up.Normalized(), c.up, c.what);
    Pt3D seen(1, 7, 2);
    ViewClass::Project(camera, 1, &seen, 0);
    EXPECT_NEAR(seen.x, c.seenX, 1e-9) << c.what;
    EXPECT_NEAR(seen.y, c.seenY, 1e-9) << c.what;
    const double unit = c.flavour == 1 ? 1 / 25.4 : 1;
    EXPECT_NEAR(view->data.ModelLeft, -2 * unit, 1e-12) << c.what;
    EXPECT_NEAR(view->data.ModelTop, 2 * unit, 1e-12) << c.what;
  }
}

// The arrowhead size is a length of the file: millimetres in a metric file.
TEST_F(OldViewImportTest, ArrowheadSizesFollowTheFilesUnit) {
  for (const std::uint8_t flavour : {0, 1}) {
    list_.Clear(true);
    OldProductFile file;
    file.flavour = flavour;
    file.models = {{"Body", 1, [](OldFormatStream& s) {
                      LineRecord line;
                      LineRecord::Init(27, line);
                      line.end = Pt3D(25.4, 0, 0);
                      line.arrowFlags = ArrowBit::kEnd | 1;
                      zoltest::PutRecord(s, line);
                    }}};
    // The line is written with the import's arrowhead size.
    CurrentImport().arrowSize = 5.08;
    Import(file);
    const auto lines = Entities(EntKind::kLine);
    ASSERT_EQ(lines.size(), 1u);
    const Pen& pen = lines[0]->Header.Pen;
    const double unit = flavour == 1 ? 1 / 25.4 : 1;
    EXPECT_TRUE(pen.IsEndArrowShown());
    EXPECT_EQ(pen.GetEndArrowStyle(), 2);
    EXPECT_NEAR(pen.GetArrowLength(), 5.08 * unit, 1e-5) << int{flavour};
    EXPECT_NEAR(pen.GetArrowWidth(), 2.54 * unit, 1e-5) << int{flavour};
    EXPECT_NEAR(static_cast<LineClass*>(lines[0])->GetTotalLength(), 25.4 * unit, 1e-9);
  }
}

}  // namespace
