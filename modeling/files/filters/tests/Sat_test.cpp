// SAT: both directions fail with the kernel's message and change nothing;
// the export page keeps its version choice within the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "acis/KernelImport.h"
#include "base/document/tests/document_fixture.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolSATFilterC.h"
#include "kernel/Primitives.h"

namespace {

class SatTest : public DocumentTest {
 protected:
  FileSpec Spec(const std::string& name) const { return FileSpec(dir.c_str(), name.c_str()); }
};

TEST_F(SatTest, BothDirectionsFailWithTheKernelsMessage) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block(1.0, 2.0, 3.0, block).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
  zoltest::WriteFile(dir + "part.sat", "700 0 1 0\n");
  zolSATFilterC sat(nullptr, 0);
  for (std::int16_t scope : {0, 1}) {
    SCOPED_TRACE(scope);
    sat.modeFlag = scope;
    boxes.clear();
    EntData* last = gEntList->LastEntity();
    const int groups = gUndo->CountUndoGroups();
    FileSpec in = Spec("part.sat");
    EXPECT_EQ(sat.Import(&in), 0);
    FileSpec out = Spec("out.sat");
    EXPECT_EQ(sat.Export(out), 0);
    EXPECT_FALSE(std::filesystem::exists(dir + "out.sat"));
    EXPECT_EQ(gEntList->LastEntity(), last);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups);
    ASSERT_EQ(boxes.size(), 2u);
    for (const std::string& box : boxes)
      EXPECT_NE(box.find("SAT kernel data can be neither read nor written."), std::string::npos) << box;
  }
}

TEST_F(SatTest, VersionChoiceStaysInTheList) {
  struct Case {
    const char* stored;  // null: no key
    std::uint32_t expected;
  };
  const Case cases[] = {{nullptr, 14}, {"3", 3}, {"15", 14}, {"4294967295", 14}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    const std::string settings = dir + "Dialogs" + std::to_string(n++) + ".ini";
    if (c.stored) {
      ASSERT_TRUE(zoltest::WriteFile(settings, std::string("[*.SAT]\nFlavorExport=") + c.stored + "\n"));
    }
    zoltest::FakeFilterPage page(settings);
    zolSATFilterC sat(&page, 0);
    EXPECT_EQ(sat.CreateOptionsPage(true), 0);
    ASSERT_EQ(sat.CreateOptionsPage(false), 1);
    EXPECT_EQ(sat.FlavorExport, c.expected);
    EXPECT_EQ(page.SelectedItem(zolSATFilterC::kVersionList), static_cast<int>(c.expected));
  }
  int major = 0, minor = 0;
  ASSERT_TRUE(SatVersionOfEntry(11, major, minor));
  EXPECT_EQ(major, 10);  // there is no 9.0
  EXPECT_FALSE(SatVersionOfEntry(15, major, minor));
}

}  // namespace
