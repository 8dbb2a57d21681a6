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
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MaterialDB.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/solids/SolidMaterialName.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/MassPropItem.h"
#include "dialogs/MassPropReport.h"
#include "dialogs/zolMassProp2DDlgC.h"
#include "dialogs/zolAddMaterialDlgC.h"
#include "dialogs/zolMassProp3DDlgC.h"
#include "kernel/Primitives.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "testing/test_env.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "undo/UndoManager.h"

namespace {

// Base of the fixtures in this namespace. It starts the solid kernel and makes list_ and undo_ the
// program's own, so that what a dialog adds can be counted and undone. Solids are built in inches
// and lb/in3, whatever unit the document shows.
class MassPropDialogsTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // Block needs the running kernel, so nothing else is set up if it does not start.
    ASSERT_EQ(KernelStart(), 1);
    gEntList = &list_;
    gUndo = &undo_;
    Unit(kUnitInch);
  }
  void TearDown() override {
    plat::SetMessageBoxAnswerer({});
    SetMessageBoxDlgAnswerer({});
    // The undo steps go first, while the solids they may refer to are still in the list. The
    // global pointers are nulled only after both are empty.
    undo_.ClearAll();
    list_.Clear(true);
    gEntList = nullptr;
    gUndo = nullptr;
    PublishFoundationPrefs({});
    ToolkitTest::TearDown();
  }
  // May be called again within a test to switch the document's unit. units_ is a member because
  // the published preferences point at it. Fields show six decimals, which sets how closely they
  // can be compared.
  void Unit(LengthUnit unit) {
    units_.UnitType = unit;
    units_.DisplayDecimalDigits = 6;
    FoundationPrefs prefs;
    prefs.unit = &units_;
    PublishFoundationPrefs(prefs);
  }
  // Builds a box from two opposite corners and adds it to the list. A density of 0 stands for a
  // solid that has none yet. Tests do not free the returned solid.
  SolidClass* Block(const kern::Pt& low, const kern::Pt& high, double density) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(low, high, body).ok());
    auto* solid = new SolidClass;
    // release() gives up the smart pointer's hold on the body, which belongs to the solid from
    // here on.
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
    // The number must fill the whole field, so a unit or a foreign decimal sign after it fails the
    // test.
    EXPECT_TRUE(end && *end == '\0') << "field " << id << " shows '" << text << "'";
    return value;
  }
  // Counts entities that are not marked deleted. An entity that undo merely marks, without
  // unlinking it, counts as gone.
  int ListCount() const {
    int n = 0;
    for (EntListElement* e = list_.Head(); e; e = e->Next()) n += e->GetEnt()->Header.Deleted ? 0 : 1;
    return n;
  }

  // The preferences point here until TearDown publishes empty ones.
  zolUnitPrefsGroup units_;
  EntListClass list_;
  UndoManager undo_;
};

// The moments about the centroid are 6 (4 + 9) / 12 = 6.5, 6 (1 + 9) / 12 = 5 and 6 (1 + 4) / 12 =
// 2.5. Each expected value is the inch result times the factor of its row; in millimetres the
// inertia factor is about 292.64, so Ixx shows about 1902.2 kg mm2.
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
    // Held by pointer so that it can be destroyed before the list is cleared, as it works on the
    // block in that list.
    auto dialogPtr = std::make_unique<zolMassProp3DDlgC>(std::vector<EntData*>{block}, 0, kDlgModal | kDlgNoOwner);
    zolMassProp3DDlgC& dialog = *dialogPtr;
    ASSERT_TRUE(dialog.GetSysObj());
    // Called by hand because the dialog is never run; the fields are read only after it.
    dialog.OnOpen();
    ASSERT_EQ(dialog.Items().size(), 1u);
    SCOPED_TRACE(c.unit);
    EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kVolume), 6 * c.volume, 1e-3 * c.volume);
    const double mass = c.unit == kUnitInch ? 6 : 6 * 0.45359237;
    EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kMass), mass, 1e-4);
    const double centroid[3] = {0.5, 1, 1.5};
    // Adding i to the first id relies on the x, y and z fields having consecutive ids. The same
    // holds for the moments, the products and the principal moments below.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kCentroidX + i), centroid[i] * c.length, 1e-4 * c.length);
    const double moments[3] = {6.5, 5, 2.5};
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kIxx + i), moments[i] * c.inertia, 1e-3 * c.inertia);
    // The sides of the block are parallel to the axes, so the products of inertia about its
    // centroid vanish.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kIyz + i), 0, 1e-6 * c.inertia);
    // The principal moments are the same three, in any order.
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += Field(dialog, zolMassProp3DDlgC::kPrincipal1 + i);
    // 6.5 + 5 + 2.5 = 14. Comparing the sum makes the test independent of the order in which the
    // kernel returns the three.
    EXPECT_NEAR(sum, 14 * c.inertia, 1e-3 * c.inertia);
    dialogPtr.reset();
    list_.Clear(true);
  }
}

// Two unit cubes with centroids at x = 0.5 and 4.5, so the joint centre is 2.5. The items are the
// combined one, which is current at the start, and one for each solid.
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

  // Text that is not a number is refused. "2" applies to both solids of the combined item, and two
  // cubic inches then weigh 4 lb.
  EXPECT_FALSE(dialog.DensityTyped("heavy"));
  EXPECT_TRUE(dialog.DensityTyped("2"));
  EXPECT_NEAR(Field(dialog, zolMassProp3DDlgC::kMass), 4, 1e-4);
  EXPECT_NEAR(a->GetDensity(), 0, 0) << "solids change only on OK";

  // Counted after the solids are in the list, so the difference is just what Accept adds.
  const int before = ListCount();
  dialog.Accept(true, true, "");
  EXPECT_NEAR(a->GetDensity(), 2, 1e-12);
  EXPECT_NEAR(b->GetDensity(), 2, 1e-12);
  // The combined item gets a centroid point but no axes: 3 points and 2 times 3 lines make 9 new
  // entities.
  EXPECT_EQ(ListCount(), before + 3 + 6) << "three centroid points, three axes per solid";
  DoUndoCommand(0);
  EXPECT_EQ(ListCount(), before);
  EXPECT_NEAR(a->GetDensity(), 0, 0) << "the density is undone with the points and lines";
}

TEST_F(MassPropDialogsTest, ReportsWriteCNumbersAndLeaveOutWhatTheCombinedItemLacks) {
  SolidClass* a = Block({0, 0, 0}, {1, 2, 3}, 1);
  SolidClass* b = Block({4, 0, 0}, {5, 1, 1}, 1);
  // An item without a solid is a combined one. It gets its children by address, so the children
  // remain locals of the test and must live as long as it is used.
  MassPropItem all(nullptr), first(a), second(b);
  all.AddChild(&first);
  all.AddChild(&second);
  const std::vector<std::string> one = MassPropReportLines(first, kUnitInch, false);
  // In an inch document the last argument switches from pounds to ounces: 6 lb and 1 lb make 7 lb,
  // which is 112 oz.
  const std::vector<std::string> both = MassPropReportLines(all, kUnitInch, true);
  ASSERT_GE(one.size(), 6u);
  // The blanks belong to the check: numbers stand in columns of fixed width with five decimals, so
  // a changed width fails here too.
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
  // The file must hold the lines of both items and nothing between or after them.
  EXPECT_EQ(lines, static_cast<int>(both.size() + one.size()));
  std::remove(path.c_str());
  // The folder does not exist, and the writer reports failure instead of creating it.
  EXPECT_FALSE(WriteMassPropReport(::testing::TempDir() + "missing/mass_report.log", {&first}, kUnitInch, false));

  PlanarPropertiesRecord r;
  r.area = 6.5;
  r.centroid[0] = 1.25;
  r.perimeter = 10;
  const std::vector<std::string> planar = PlanarPropReportLines("Region", r, "mm");
  // Values left out of the record print as zeros, as the y and z of the centroid show. The
  // trailing blank in the expected lines is part of the format.
  ASSERT_EQ(planar.size(), 8u);
  EXPECT_EQ(planar[0], "Properties for 'Region'");
  EXPECT_EQ(planar[3], "Area         6.500000  mm^2 ");
  EXPECT_EQ(planar[4], "Centroid     1.250000  0.000000  0.000000 ");
}

TEST_F(MassPropDialogsTest, ThePlanarDialogShowsTheRecordAndAddsItsPointAndAxes) {
  Unit(kUnitMillimetre);
  SolidClass* owner = Block({0, 0, 0}, {1, 1, 1}, 0);
  PlanarPropertiesRecord r;
  // The record already holds millimetres: 645.16 is one square inch. The dialog must show it
  // unchanged and not convert it a second time.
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
  // Built from the length unit "mm" given to the dialog; a moment of area has the fourth power of
  // a length.
  EXPECT_STREQ(unit, "mm^4");
  const int before = ListCount();
  dialog.Accept(true, true, "");
  // One point at the centroid and one line for each of the two axes.
  EXPECT_EQ(ListCount(), before + 3);
  DoUndoCommand(0);
  EXPECT_EQ(ListCount(), before);

  // A region that is not flat has only its area: nothing to add at a
  // centroid that was never measured.
  r.areaOnly = true;
  // Gets the same record, now marked as holding an area only.
  zolMassProp2DDlgC curved(owner, &r, "mm", 0, kDlgModal | kDlgNoOwner);
  curved.OnOpen();
  for (std::int32_t id : {zolMassProp2DDlgC::kPoint, zolMassProp2DDlgC::kAxisLines})
    EXPECT_FALSE(plat::IsWindowEnabled(curved.FindControlById(id)->GetSysObj())) << id;
  EXPECT_TRUE(plat::IsWindowEnabled(curved.FindControlById(zolMassProp2DDlgC::kReport)->GetSysObj()));
  // Both choices are passed as true although their boxes are disabled. Accept itself has to
  // respect the mark and must not rely on the controls.
  curved.Accept(true, true, "");
  EXPECT_EQ(ListCount(), before);
}


// With densities 1 and 1 the joint centre is 1.5 and each cube is 1 away in x and y. With 1 and 3
// it is (0.5 + 3 * 2.5) / 4 = 2, the distances are 1.5 and 0.5, and Ixx = 4/6 + 2.25 + 0.75, about
// 3.667. Unequal masses show whether each shift is weighted by its own solid.
TEST_F(MassPropDialogsTest, TheCombinedItemMovesEachSolidsInertiaToTheJointCentroid) {
  // Two unit cubes, centroids (0.5, 0.5, 0.5) and (2.5, 2.5, 0.5): each is
  // I = m/6 about its own centroid; the shift to the joint centroid adds
  // m (|d|^2 - d_i^2) on the diagonal and -m d_i d_j off it (the tensor's
  // products carry their minus sign, as the kernel gives them).
  struct Case {
    double densityA, densityB, centre, ixx, izz, ixy;
  } const cases[] = {
      {1, 1, 1.5, 2.0 / 6 + 2 * 1.0, 2.0 / 6 + 2 * 2.0, -2.0},
      {1, 3, 2.0, 4.0 / 6 + 1 * 2.25 + 3 * 0.25, 4.0 / 6 + 1 * 4.5 + 3 * 0.5, -(1 * 2.25 + 3 * 0.25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.densityB);
    // The volume is one cubic inch, so density and mass are the same number.
    SolidClass* a = Block({0, 0, 0}, {1, 1, 1}, c.densityA);
    SolidClass* b = Block({2, 2, 0}, {3, 3, 1}, c.densityB);
    MassPropItem all(nullptr), first(a), second(b);
    all.AddChild(&first);
    all.AddChild(&second);
    EXPECT_NEAR(all.GetCentroidX(kUnitInch), c.centre, 1e-9);
    EXPECT_NEAR(all.GetIxx(kUnitInch), c.ixx, 1e-6);
    // The offsets in x and y are equal, so Iyy must match Ixx.
    EXPECT_NEAR(all.GetIyy(kUnitInch), c.ixx, 1e-6);
    EXPECT_NEAR(all.GetIzz(kUnitInch), c.izz, 1e-6);
    EXPECT_NEAR(all.GetIxy(kUnitInch), c.ixy, 1e-6);
    // Both centroids lie at z = 0.5, so there is no shift in z and the two products that contain z
    // stay zero.
    EXPECT_NEAR(all.GetIyz(kUnitInch), 0, 1e-9);
    EXPECT_NEAR(all.GetIzx(kUnitInch), 0, 1e-9);
    // In millimetres the same tensor, converted once.
    EXPECT_NEAR(all.GetIzz(kUnitMillimetre), InertiaToUnit(c.izz, kUnitMillimetre), 1e-6 * c.izz * 645.16 * 0.454);
    list_.Clear(true);
  }
}

// One solid is shown in every unit. A cubic foot is 1728 cubic inches and a pound 16 ounces, so
// the densities are 1728 lb/ft3 and 27648 oz/ft3. For metric units the pound becomes 0.45359237 kg
// and is divided by the cubic inch in that unit.
TEST_F(MassPropDialogsTest, DensitiesShowInEveryUnitWithAndWithoutGramsAndMixOnlyWhenTheyDiffer) {
  SolidClass* cube = Block({0, 0, 0}, {1, 1, 1}, 1);
  const MassPropItem item(cube);
  // A cubic inch at 1 lb/in3.
  struct Case {
    LengthUnit unit;
    // Asks for the smaller mass unit: grams in metric documents, ounces in the others.
    bool grams;
    double density, mass;
    std::uint32_t massLabel;  // text id
  } const cases[] = {
      {kUnitInch, false, 1, 1, 3773},
      {kUnitInch, true, 16, 16, 5074},
      {kUnitFoot, false, 1728, 1, 3773},
      {kUnitFeetInches, true, 1728 * 16, 16, 5074},
      {kUnitMillimetre, false, 0.45359237 / 16387.064, 0.45359237, 3772},
      {kUnitMillimetre, true, 453.59237 / 16387.064, 453.59237, 5073},
      {kUnitCentimetre, false, 0.45359237 / 16.387064, 0.45359237, 3772},
      {kUnitCentimetre, true, 453.59237 / 16.387064, 453.59237, 5073},
      {kUnitMetre, false, 0.45359237 / 16.387064e-6, 0.45359237, 3772},
      {kUnitMetre, true, 453.59237 / 16.387064e-6, 453.59237, 5073},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unit << (c.grams ? " grams" : ""));
    // One factor must serve both density and mass, since only the mass part of the unit changes.
    const double f = MassUnitFactor(c.unit, c.grams);
    EXPECT_NEAR(f * item.GetDensity(c.unit), c.density, 1e-9 * c.density);
    // The limit is wider than for the density, which is a plain conversion, while the mass also
    // depends on the measured volume.
    EXPECT_NEAR(f * item.GetMass(c.unit), c.mass, 1e-3 * c.mass);
    EXPECT_EQ(MassUnitLabel(c.unit, c.grams), LanguageText(c.massLabel));
  }

  // Steel and aluminium differ by far more than 1e-6 kg/mm3 shows.
  SolidClass* steel = Block({0, 0, 0}, {1, 1, 1}, 0.2836);
  // In kg/mm3 steel is about 7.85e-6 and aluminium about 2.70e-6. A fixed tolerance of, say, 1e-5
  // would call them equal.
  SolidClass* aluminium = Block({2, 0, 0}, {3, 1, 1}, 0.0975);
  // One part in a thousand million away from steel, which has to count as the same density.
  SolidClass* nearSteel = Block({4, 0, 0}, {5, 1, 1}, 0.2836 * (1 + 1e-9));
  struct Pair {
    SolidClass* other;
    bool mixed;
  } const pairs[] = {{aluminium, true}, {nearSteel, false}};
  for (const Pair& p : pairs) {
    MassPropItem all(nullptr), one(steel), two(p.other);
    all.AddChild(&one);
    all.AddChild(&two);
    // Starts as the opposite of the expected value, so the test fails if GetDensity does not write
    // it.
    bool mixed = !p.mixed;
    all.GetDensity(kUnitMillimetre, &mixed);
    EXPECT_EQ(mixed, p.mixed);
  }
}

// Adds a material file with Steel and Lead. Steel is also in the installed file, which makes it a
// system material. A material's id is its category number times 256 plus its own number: Steel is
// 0 * 256 + 1 = 1 and Lead 1 * 256 + 1 = 257.
class MaterialDialogTest : public MassPropDialogsTest {
 protected:
  void SetUp() override {
    MassPropDialogsTest::SetUp();
    // The test's own installed tree: Steel is a system material.
    ASSERT_TRUE(zoltest::WriteFile(InstalledMaterialFilePath(), "[_Categories]\nMetals=0\n[Metals]\nSteel=1\n"));
    ASSERT_TRUE(zoltest::WriteFile(MaterialFilePath(),
                                   "[_Categories]\nMetals=0\nUser=1\n[Metals]\nSteel=1\n[Metals.Steel]\n"
                                   "Density=0.2836\n[User]\nLead=1\n[User.Lead]\nDensity=0.41\n"));
    // Questions with Yes and No come through here and plain messages through the second answerer.
    // Both are kept in asked_, so a test can count them together.
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      asked_.push_back(r.text);
      return yes_ ? plat::IDYES : plat::IDNO;
    });
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      asked_.push_back(text ? text : "");
      return 1;
    });
  }
  static std::string SelectedMaterial(zolDialog& dialog) {
    char text[128] = {};
    dialog.GetControlText(zolMassProp3DDlgC::kMaterials, text, sizeof text);
    return text;
  }
  // A control that is not in the dialog counts as disabled.
  static bool Enabled(zolDialog& dialog, std::int32_t id) {
    zolControl* c = dialog.FindControlById(id);
    return c && plat::IsWindowEnabled(c->GetSysObj());
  }

  std::vector<std::string> asked_;
  // The answer to the next question; tests change it between steps.
  bool yes_ = true;
};

// One dialog is taken through the whole life of its materials. The steps build on each other: the
// item chosen last and the materials added so far carry over, so moving a step changes what the
// later ones start from.
TEST_F(MaterialDialogTest, MaterialsAreChosenAddedReplacedAndDeletedAndSolidsChangeOnlyOnOk) {
  SolidClass* a = Block({0, 0, 0}, {1, 1, 1}, 0);
  SolidClass* b = Block({3, 0, 0}, {4, 1, 1}, 0);
  zolMassProp3DDlgC dialog({a, b}, 0, kDlgModal | kDlgNoOwner);
  ASSERT_TRUE(dialog.GetSysObj());
  dialog.OnOpen();
  ASSERT_EQ(dialog.Materials().Count(), 2);
  MassPropItem* all = dialog.CurrentItem();

  // The first solid: a system material, which offers no Delete.
  auto show = [&dialog](MassPropItem* item) {
    const auto& items = dialog.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].get() == item) {
        auto* list = dynamic_cast<zolBaseListControl*>(dialog.FindControlById(zolMassProp3DDlgC::kItems));
        ASSERT_TRUE(list);
        // The list shows the items in the order of Items(), so the index found there is also the
        // position to select.
        list->SetSelection(static_cast<int>(i));
        zolEvent e(LIST_SELCHANGE, kGroupList, nullptr);
        // The selection alone does not stand for a user's choice here; the event makes the dialog
        // switch its current item.
        dialog.DoDialog(zolMassProp3DDlgC::kItems, &e);
      }
  };
  show(dialog.Items()[1].get());
  dialog.ChooseMaterial("[Metals] Steel");
  EXPECT_DOUBLE_EQ(dialog.CurrentItem()->Density, 0.2836);
  EXPECT_EQ(dialog.CurrentItem()->MaterialId, 1);
  EXPECT_FALSE(Enabled(dialog, zolMassProp3DDlgC::kDeleteMaterial));

  // The second: a new material, written to the file at once.
  show(dialog.Items()[2].get());
  dialog.AddMaterial("Alloys", "Zamak", 0.24);
  const MaterialRecord* zamak = dialog.Materials().FindByName("Zamak");
  ASSERT_NE(zamak, nullptr);
  // Alloys is a new category after Metals = 0 and User = 1, so it gets number 2 and its first
  // material has the id 513.
  EXPECT_EQ(zamak->GetId(), 2 * 256 + 1);
  EXPECT_EQ(SelectedMaterial(dialog), "[Alloys] Zamak");
  EXPECT_TRUE(Enabled(dialog, zolMassProp3DDlgC::kDeleteMaterial));
  EXPECT_EQ(IniFile(MaterialFilePath(), false).GetString("Alloys", "Zamak"), "1");
  // Adding a material also gives it to the current item, here the second solid.
  EXPECT_EQ(dialog.CurrentItem()->MaterialId, zamak->GetId());

  // Refusals ask nothing of the file: a bad name, a name of another category,
  // a system material; a user material is replaced only after Yes.
  asked_.clear();
  dialog.AddMaterial("Bad]Name", "X", 1);
  dialog.AddMaterial("User", "Steel", 1);
  dialog.AddMaterial("Metals", "Steel", 1);
  // One message for each of the three refusals.
  EXPECT_EQ(asked_.size(), 3u);
  EXPECT_EQ(dialog.Materials().Count(), 3);
  yes_ = false;
  dialog.AddMaterial("User", "Lead", 0.5);
  EXPECT_DOUBLE_EQ(dialog.Materials().FindByName("Lead")->GetDensity(), 0.41);
  yes_ = true;
  dialog.AddMaterial("User", "Lead", 0.5);
  EXPECT_DOUBLE_EQ(dialog.Materials().FindByName("Lead")->GetDensity(), 0.5);
  EXPECT_EQ(dialog.Materials().FindByName("Lead")->GetId(), 256 + 1) << "a replaced material keeps its id";
  // Gives Zamak back to the second solid after Lead was added; its index of 513 after OK relies on
  // this. The repeated call replaces a material that the item already holds.
  dialog.AddMaterial("Alloys", "Zamak", 0.24);
  dialog.AddMaterial("Alloys", "Zamak", 0.24);

  // The combined item shows mixed densities and materials.
  show(all);
  EXPECT_EQ(SelectedMaterial(dialog), "");
  char density[32] = {};
  dialog.GetControlText(zolMassProp3DDlgC::kDensity, density, sizeof density);
  EXPECT_STREQ(density, "");
  EXPECT_EQ(a->GetMaterialIndex(), -1) << "solids change only on OK";

  // Points without axes: three centroid points and no lines.
  dialog.Accept(true, false, "");
  EXPECT_EQ(a->GetMaterialIndex(), 1);
  EXPECT_DOUBLE_EQ(a->GetDensity(), 0.2836);
  EXPECT_EQ(b->GetMaterialIndex(), 2 * 256 + 1);
  std::string name, category;
  EXPECT_TRUE(GetEntityMaterialName(b, &name, &category));
  EXPECT_EQ(name + "/" + category, "Zamak/Alloys");
  const int withPoints = ListCount();
  // One step has to take back the points, both material indexes and both densities.
  DoUndoCommand(0);
  EXPECT_EQ(ListCount(), withPoints - 3) << "the points go with the same step";
  EXPECT_EQ(a->GetMaterialIndex(), -1);
  EXPECT_EQ(b->GetMaterialIndex(), -1);
  EXPECT_DOUBLE_EQ(b->GetDensity(), 0);
  // The undo left b without a material. The index is set again by hand so that the lookup below
  // starts from a solid whose material is then deleted.
  b->SetMaterialIndex(2 * 256 + 1);

  // Deleting asks, then the material is gone from the file and the list,
  // and the item holds no material; the name lookup follows the file.
  show(dialog.Items()[2].get());
  yes_ = false;
  dialog.DeleteMaterial("[Alloys] Zamak");
  EXPECT_NE(dialog.Materials().FindByName("Zamak"), nullptr);
  yes_ = true;
  dialog.DeleteMaterial("[Alloys] Zamak");
  EXPECT_EQ(dialog.Materials().FindByName("Zamak"), nullptr);
  // -1 stands for no material.
  EXPECT_EQ(dialog.CurrentItem()->MaterialId, -1);
  EXPECT_FALSE(IniFile(MaterialFilePath(), false).HasSection("Alloys.Zamak"));
  EXPECT_FALSE(GetEntityMaterialName(b, &name, &category));
  // The string still held "Zamak" from the earlier call, so this shows that a failed lookup
  // empties it.
  EXPECT_EQ(name, "");
  // Read anew from the file: removing Alloys must not renumber the materials of other categories.
  EXPECT_EQ(zolMaterialDB(MaterialFilePath()).FindByName("Lead")->GetId(), 256 + 1);
}

// The names must not be empty, and the density may be zero but not negative. It may also be an
// expression: "2*3.3" is accepted and gives 6.6.
TEST_F(MaterialDialogTest, TheAddDialogOffersOkOnlyForTwoNamesAndADensityOfZeroOrMore) {
  const MaterialRecord steel("Metals", "Steel", 0.2836, 1);
  zolAddMaterialDlgC dialog(nullptr, &steel, "Density (g/cm3)");
  ASSERT_TRUE(dialog.GetSysObj());
  char text[64] = {};
  dialog.GetControlText(zolAddMaterialDlgC::kCategory, text, sizeof text);
  EXPECT_STREQ(text, "Metals") << "the current material's category to start with";
  dialog.GetControlText(zolAddMaterialDlgC::kDensityLabel, text, sizeof text);
  EXPECT_STREQ(text, "Density (g/cm3)");
  // As the user's edit reports typed text.
  const auto type = [&dialog](std::int32_t id, const char* value) {
    dialog.SetControlText(id, value);
    // Messages still waiting from the new text are handled first, so that the event sent next is
    // the last thing the dialog sees.
    uitest::Drain();
    zolEventEdit changed(EDIT_TEXTCHANGE);
    dialog.DispatchEvent(id, &changed);
  };
  struct Case {
    const char* category;
    const char* name;
    const char* density;
    bool ok;
  } const cases[] = {
      {"Alloys", "Zamak", "6.6", true}, {"Alloys", "Zamak", "0", true},  {"Alloys", "Zamak", "-1", false},
      {"", "Zamak", "1", false},        {"Alloys", "", "1", false},      {"Alloys", "Zamak", "2*3.3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.category << "/" << c.name << "/" << c.density);
    // Every case sets all three fields, so none depends on the one before.
    type(zolAddMaterialDlgC::kCategory, c.category);
    type(zolAddMaterialDlgC::kName, c.name);
    type(zolAddMaterialDlgC::kDensity, c.density);
    EXPECT_EQ(dialog.CanAccept(), c.ok);
    EXPECT_EQ(Enabled(dialog, kIdOk), c.ok);
  }
  // This reads the result of the last case, 2 * 3.3, so that case has to stay at the end of the
  // table.
  EXPECT_DOUBLE_EQ(dialog.Density(), 6.6);
}

}  // namespace
