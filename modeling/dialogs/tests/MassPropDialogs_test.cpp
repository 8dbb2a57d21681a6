// The mass properties dialog of solids and the planar area properties
// dialog: the values they show in inch and millimetre documents, the
// combined item of several solids, typed densities, what OK adds as one
// undo step, and their reports in every locale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "base/CLocaleNumbers.h"
#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/MassPropItem.h"
#include "dialogs/MassPropReport.h"
#include "dialogs/zolMassProp2DDlgC.h"
#include "dialogs/zolMassProp3DDlgC.h"
#include "kernel/Primitives.h"
#include "ui/tests/toolkit_fixture.h"
#include "undo/UndoManager.h"

namespace {

class MassPropDialogsTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    gEntList = &list_;
    gUndo = &undo_;
    Unit(kUnitInch);
  }
  void TearDown() override {
    undo_.ClearAll();
    list_.Clear(true);
    gEntList = nullptr;
    gUndo = nullptr;
    PublishFoundationPrefs({});
    ToolkitTest::TearDown();
  }
  void Unit(LengthUnit unit) {
    units_.UnitType = unit;
    units_.DisplayDecimalDigits = 6;
    FoundationPrefs prefs;
    prefs.unit = &units_;
    PublishFoundationPrefs(prefs);
  }
  SolidClass* Block(const kern::Pt& low, const kern::Pt& high, double density) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(low, high, body).ok());
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    solid->SetDensity(density);
    list_.Append(solid);
    return solid;
  }
  static double Field(zolDialog& dialog, std::int32_t id) {
    char text[64] = {};
    dialog.GetControlText(id, text, sizeof text);
    char* end = nullptr;
    const double value = CStrToD(text, &end);
    EXPECT_TRUE(end && *end == '\0') << "field " << id << " shows '" << text << "'";
    return value;
  }
  int ListCount() const {
    int n = 0;
    for (EntListElement* e = list_.Head(); e; e = e->Next()) n += e->GetEnt()->Header.Deleted ? 0 : 1;
    return n;
  }

  zolUnitPrefsGroup units_;
  EntListClass list_;
  UndoManager undo_;
};

TEST_F(MassPropDialogsTest, ABlockShowsItsVolumeCentroidAndMomentsInTheDocumentUnit) {
  // A 1 x 2 x 3 inch block at 1 lb/in3: 6 lb, Ixx = 6 (4 + 9) / 12 and so on.
  struct Case {
    LengthUnit unit;
    double length, volume, inertia;
  } const cases[] = {
      {kUnitInch, 1, 1, 1},
      {kUnitMillimetre, 25.4, 25.4 * 25.4 * 25.4, 0.45359237 * 25.4 * 25.4},
  };
  for (const Case& c : cases) {
    Unit(c.unit);
    SolidClass* block = Block({0, 0, 0}, {1, 2, 3}, 1);
    auto dialogPtr = std::make_unique<zolMassProp3DDlgC>(std::vector<EntData*>{block}, 0, kDlgModal | kDlgNoOwner);
    zolMassProp3DDlgC& dialog = *dialogPtr;
    ASSERT_TRUE(dialog.GetSysObj());
    dialog.OnOpen();
    ASSERT_EQ(dialog.Items().size(), 1u);
    SCOPED_TRACE(c.unit);
    EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kVolume), 6 * c.volume, 1e-3 * c.volume);
    const double mass = c.unit == kUnitInch ? 6 : 6 * 0.45359237;
    EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kMass), mass, 1e-4);
    const double centroid[3] = {0.5, 1, 1.5};
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kCentroidX + i), centroid[i] * c.length, 1e-4 * c.length);
    const double moments[3] = {6.5, 5, 2.5};
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kIxx + i), moments[i] * c.inertia, 1e-3 * c.inertia);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kIyz + i), 0, 1e-6 * c.inertia);
    // The principal moments are the same three, in any order.
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += Field(dialog, zolMassProp3DDlgC::kPrincipal1 + i);
    EXPECT_NEAR(sum, 14 * c.inertia, 1e-3 * c.inertia);
    dialogPtr.reset();
    list_.Clear(true);
  }
}

TEST_F(MassPropDialogsTest, SeveralSolidsShareOneDensityAndOkAddsPointsAndAxesAsOneUndoStep) {
  SolidClass* a = Block({0, 0, 0}, {1, 1, 1}, 0);
  SolidClass* b = Block({4, 0, 0}, {5, 1, 1}, 0);
  zolMassProp3DDlgC dialog({a, b}, 0, kDlgModal | kDlgNoOwner);
  ASSERT_TRUE(dialog.GetSysObj());
  dialog.OnOpen();
  ASSERT_EQ(dialog.Items().size(), 3u);
  MassPropItem* all = dialog.CurrentItem();
  ASSERT_TRUE(all->IsCombined());
  // Without densities the centre still lies between the solids.
  EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kCentroidX), 2.5, 1e-4);
  EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kVolume), 2, 1e-4);

  EXPECT_FALSE(dialog.DensityTyped("heavy"));
  EXPECT_TRUE(dialog.DensityTyped("2"));
  EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kMass), 4, 1e-4);
  EXPECT_NEAR(a->GetDensity(), 0, 0) << "solids change only on OK";

  const int before = ListCount();
  dialog.Accept(true, true, "");
  EXPECT_NEAR(a->GetDensity(), 2, 1e-12);
  EXPECT_NEAR(b->GetDensity(), 2, 1e-12);
  EXPECT_EQ(ListCount(), before + 3 + 6) << "three centroid points, three axes per solid";
  DoUndoCommand(0);
  EXPECT_EQ(ListCount(), before);
  EXPECT_NEAR(a->GetDensity(), 0, 0) << "the density is undone with the points and lines";
}

TEST_F(MassPropDialogsTest, ReportsWriteCNumbersAndLeaveOutWhatTheCombinedItemLacks) {
  SolidClass* a = Block({0, 0, 0}, {1, 2, 3}, 1);
  SolidClass* b = Block({4, 0, 0}, {5, 1, 1}, 1);
  MassPropItem all(nullptr), first(a), second(b);
  all.AddChild(&first);
  all.AddChild(&second);
  const std::vector<std::string> one = MassPropReportLines(first, kUnitInch, false);
  const std::vector<std::string> both = MassPropReportLines(all, kUnitInch, true);
  ASSERT_GE(one.size(), 6u);
  EXPECT_NE(one[3].find("     6.00000 "), std::string::npos) << one[3];
  EXPECT_NE(one[5].find("     0.50000      1.00000      1.50000"), std::string::npos) << one[5];
  EXPECT_EQ(one.size(), both.size() + 5) << "no principal moments and axes for the combined item";
  EXPECT_NE(both[4].find("   112.00000 "), std::string::npos) << "7 lb in ounces: " << both[4];
  const std::string path = ::testing::TempDir() + "mass_report.log";
  ASSERT_TRUE(WriteMassPropReport(path, {&all, &first}, kUnitInch, false));
  std::ifstream in(path);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) ++lines;
  EXPECT_EQ(lines, static_cast<int>(both.size() + one.size()));
  std::remove(path.c_str());
  EXPECT_FALSE(WriteMassPropReport(::testing::TempDir() + "missing/mass_report.log", {&first}, kUnitInch, false));

  PlanarPropertiesRecord r;
  r.area = 6.5;
  r.centroid[0] = 1.25;
  r.perimeter = 10;
  const std::vector<std::string> planar = PlanarPropReportLines("Region", r, "mm");
  ASSERT_EQ(planar.size(), 8u);
  EXPECT_EQ(planar[0], "Properties for 'Region'");
  EXPECT_EQ(planar[3], "Area         6.500000  mm^2 ");
  EXPECT_EQ(planar[4], "Centroid     1.250000  0.000000  0.000000 ");
}

TEST_F(MassPropDialogsTest, ThePlanarDialogShowsTheRecordAndAddsItsPointAndAxes) {
  Unit(kUnitMillimetre);
  SolidClass* owner = Block({0, 0, 0}, {1, 1, 1}, 0);
  PlanarPropertiesRecord r;
  r.area = 645.16;
  r.centroid[0] = 25.4;
  r.moments[0] = 3;
  r.axes[0][0] = 1;
  r.axes[1][1] = 1;
  r.perimeter = 101.6;
  zolMassProp2DDlgC dialog(owner, &r, "mm", 0, kDlgModal | kDlgNoOwner);
  ASSERT_TRUE(dialog.GetSysObj());
  dialog.OnOpen();
  EXPECT_NEAR(Field(dialog, zolMassProp2DDlgC::kArea), 645.16, 1e-6);
  EXPECT_NEAR(Field(dialog, zolMassProp2DDlgC::kPerimeter), 101.6, 1e-6);
  char unit[32] = {};
  dialog.GetControlText(zolMassProp2DDlgC::kMomentUnit, unit, sizeof unit);
  EXPECT_STREQ(unit, "mm^4");
  const int before = ListCount();
  dialog.Accept(true, true, "");
  EXPECT_EQ(ListCount(), before + 3);
  DoUndoCommand(0);
  EXPECT_EQ(ListCount(), before);
}

}  // namespace
