// STEP and STL through their filters on a document without windows: a holed
// block keeps its volume through STEP, STL files become one mesh in the
// chosen unit, the options keep their defaults against hand-edited values,
// and a failed import into a new window closes that window again.
#include <gtest/gtest.h>

#include <string>

#include "acis/KernelImport.h"
#include "base/IniFile.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/tests/document_fixture.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/MeshClass.h"
#include "files/filters/FilterImport.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolSTEPFilterC.h"
#include "files/filters/zolSTLFilterC.h"
#include "kernel/Booleans.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"

namespace {

// Sends a drilled block through the STEP and STL filter objects and compares the volume or extents
// of what comes back with the original. The fixture helpers put their results into the global
// entity list, and the tests find them there as first or last entity, so the order of adding
// matters. The options tests use a fake page over a settings file in the test folder. The last
// test swaps the global document hooks for ones that count their calls, and has to put the old
// ones back.
class StepStlTest : public DocumentTest {
 protected:
  FileSpec Spec(const std::string& name) const { return FileSpec(dir.c_str(), name.c_str()); }
  void AddHoledBlock() {
    kern::BodyPtr block, hole;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 3, 1}, block).ok());
    // The axis runs from z = -1 to z = 2, past the block's faces at z = 0 and z = 1, so the hole
    // goes right through and no end face of the tool coincides with a face of the block.
    ASSERT_TRUE(kern::CylinderCone({2, 1.5, -1}, {2, 1.5, 2}, 0.5, 1, 0.5, nullptr, hole).ok());
    ASSERT_TRUE(kern::Subtract(*hole, *block).ok());
    ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
  }
  // Looks at the kind alone, so an entity that is still listed counts even when flagged deleted.
  // Compare with a count taken beforehand, not with a fixed number.
  int CountOf(int kind) const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (e->GetEnt()->Header.Kind == kind) ++n;
    return n;
  }
};

double StepStlVolumeOf(EntData* entity) {
  double volume = 0;
  kern::Body* body = GetAcisEntity(entity);
  // -1 cannot be mistaken for a volume, so a missing body or a failed computation fails the
  // comparisons.
  if (!body || !kern::Volume(*body, 1e-6, volume).ok()) return -1;
  return volume;
}

TEST_F(StepStlTest, HoledBlockThroughStepKeepsItsVolume) {
  AddHoledBlock();
  const double before = StepStlVolumeOf(gEntList->FirstEntity());
  ASSERT_GT(before, 0);
  zolSTEPFilterC step(nullptr, 0);
  FileSpec file = Spec("plate.stp");
  ASSERT_EQ(step.Export(file), 1);

  step.modeFlag = 1;
  // Taken after the export, so that the difference below belongs to the import alone, which has to
  // be undoable in one step.
  const int groups = gUndo->CountUndoGroups();
  ASSERT_EQ(step.Import(&file), 1);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  EntData* read = gEntList->LastEntity();
  // Had the import appended nothing, the last entity would be the original block and the volume
  // check would compare it with itself.
  ASSERT_NE(read, gEntList->FirstEntity());
  EXPECT_NEAR(StepStlVolumeOf(read), before, before * 1e-6);
}

TEST_F(StepStlTest, StlTextAndBinaryBecomeOneMeshInTheChosenUnit) {
  AddHoledBlock();
  struct Case {
    bool text;
    std::int16_t units;
    double scale;
  };
  // Entry 0 leaves lengths alone, entry 1 multiplies by 12 and entry 2 divides by 25.4: the block,
  // 4 wide, reads back 4, 48 or about 0.1575 wide.
  const Case cases[] = {{true, 0, 1.0}, {false, 0, 1.0}, {false, 2, 1 / 25.4}, {true, 1, 12.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text ? "text" : "binary") + " unit entry " + std::to_string(c.units));
    zolSTLFilterC stl(nullptr, 0);
    stl.TextFormat = c.text ? 1 : 0;
    stl.modeFlag = 0;
    FileSpec file = Spec(c.text ? "a.stl" : "b.stl");
    ASSERT_EQ(stl.Export(file), 1);
    const std::string bytes = zoltest::ReadFile(dir + file.Name());
    // rfind from position 0 is a starts-with test: a text STL opens with the word "solid", and the
    // binary one must not.
    EXPECT_EQ(bytes.rfind("solid", 0) == 0, c.text);

    stl.UnitsIndex = c.units;
    stl.modeFlag = 1;
    const int meshes = CountOf(EntKind::kMesh);
    ASSERT_EQ(stl.Import(&file), 1);
    ASSERT_EQ(CountOf(EntKind::kMesh), meshes + 1);
    auto* mesh = static_cast<MeshClass*>(gEntList->LastEntity());
    Pt3D low, high;
    mesh->GetExtents(0, &low, &high);
    EXPECT_NEAR(high.x - low.x, 4 * c.scale, 1e-4 * c.scale);
    EXPECT_NEAR(high.z - low.z, 1 * c.scale, 1e-4 * c.scale);
    mesh->Header.Deleted = 1;  // only the block is exported next
  }
}

TEST_F(StepStlTest, HandEditedOptionsKeepTheirDefaults) {
  const std::string settings = dir + "Dialogs.ini";
  {
    IniFile ini(settings);
    // 7 lies past the five entries of the unit list, and the 5 below is neither of the switch's
    // values 0 and 1. The inner scope ends the IniFile before the page opens the same path.
    ini.SetUINT32("*.STL", "Units", 7u);
    ini.SetINT32("*.STP, *.STEP", "AutoRepair", std::int16_t{5});
  }
  zoltest::FakeFilterPage page(settings);
  zolSTLFilterC stl(&page, 0);
  ASSERT_EQ(stl.CreateOptionsPage(true), 1);
  EXPECT_EQ(stl.UnitsIndex, 0);
  EXPECT_EQ(page.SelectedItem(zolSTLFilterC::kUnitsList), 0);
  EXPECT_EQ(page.controls.at(zolSTLFilterC::kUnitsList).spec.items.size(), 5u);
  // The scale function guards itself too: an index outside the list gives 1, so lengths stay
  // unscaled.
  EXPECT_DOUBLE_EQ(StlUnitScale(7), 1.0);

  zolSTEPFilterC step(&page, 0);
  ASSERT_EQ(step.CreateOptionsPage(true), 1);
  EXPECT_EQ(step.AutoRepair, 1);
  EXPECT_TRUE(page.IsChecked(zolSTEPFilterC::kRepairCheck));
  // Repair concerns reading only, so the export side has no page and answers 0.
  EXPECT_EQ(step.CreateOptionsPage(false), 0);
}

TEST_F(StepStlTest, StlExportFormatDrivesTheTextFlag) {
  zoltest::FakeFilterPage page(dir + "Dialogs.ini");
  zolSTLFilterC stl(&page, 0);
  ASSERT_EQ(stl.CreateOptionsPage(false), 1);
  EXPECT_EQ(stl.GetFlag(), 1);
  // Building the page may already have raised this counter, so the test asks for growth from here.
  const int changes = page.textOutputChanges;
  page.SetChecked(zolSTLFilterC::kTextButton, false);
  page.SetChecked(zolSTLFilterC::kBinaryButton, true);
  stl.HandleOptionsEvent(zolSTLFilterC::kBinaryButton, kFilterEventRadio);
  EXPECT_EQ(stl.GetFlag(), 0);
  EXPECT_GT(page.textOutputChanges, changes);
  stl.HandleOptionsEvent(kFilterCommitKey, kFilterEventCommit);
  stl.SaveOptions();
  zolSTLFilterC again(&page, 0);
  // With the old controls gone, the second filter can learn the binary choice only from the saved
  // settings.
  page.controls.clear();
  ASSERT_EQ(again.CreateOptionsPage(false), 1);
  EXPECT_EQ(again.TextFormat, 0);
}

// A file that reads but places nothing closes the window opened for it; a
// reused empty window and a failed read are left alone.
int gOpened = 0, gClosed = 0;

TEST_F(StepStlTest, FailedImportClosesTheWindowItOpened) {
  // A filled document cannot be reused as an empty window, so a successful read has to ask for a
  // new one.
  AddHoledBlock();
  const FileDocumentHooks saved = FILE_DocumentHooks();
  // Starts from the current hooks, so just the two replaced below differ. The open hook opens
  // nothing; it counts the call and reports success.
  FileDocumentHooks hooks = saved;
  hooks.openNewDocument = [] {
    ++gOpened;
    return true;
  };
  hooks.closeCurrentDocument = [] { ++gClosed; };
  FILE_SetDocumentHooks(hooks);
  struct Case {
    const char* name;
    bool reads;
    int placed;
    int opened, closed;
    std::int16_t result;
  };
  // The file is read before a window is asked for, hence no opening in the first row. In the
  // second the window opens, nothing lands in it and it is closed again.
  const Case cases[] = {
      {"read fails", false, 0, 0, 0, 0},
      {"nothing placed", true, 0, 1, 1, 0},
      {"placed", true, 1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gOpened = gClosed = 0;
    FilterImportSteps steps;
    steps.read = [&](std::string& reason) {
      reason = "unreadable";
      return c.reads;
    };
    steps.place = [&] { return c.placed; };
    EXPECT_EQ(RunFilterImport(Spec("x.stl"), false, steps), c.result);
    EXPECT_EQ(gOpened, c.opened);
    EXPECT_EQ(gClosed, c.closed);
  }
  // The loop uses EXPECT, not ASSERT, so a mismatch there does not return early and skip this.
  FILE_SetDocumentHooks(saved);
}

}  // namespace
