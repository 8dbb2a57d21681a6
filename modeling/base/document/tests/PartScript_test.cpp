// Part scripts of primitive solids: exactly one part is inserted as one undo
// group; a script that cannot be read or builds no single part changes
// nothing.
#include "base/document/PartScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "base/document/FileCommands.h"
#include "document_fixture.h"
#include "kernel/Measure.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class PartScriptTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
  }
  void TearDown() override {
    PartScript_Reset();
    DocumentTest::TearDown();
  }
  short Insert(const std::string& name, const std::string& script) {
    zoltest::WriteFile(dir + name, script);
    Choose(name);
    return FILE_InsertPartScript();
  }
  static double Area(EntData* part) {
    kern::Body** body = part ? part->KernelBodySlot() : nullptr;
    double area = 0;
    if (body && *body) {
      EXPECT_TRUE(kern::Area(**body, 1e-6, area).ok());
    }
    return area;
  }
};

TEST_F(PartScriptTest, EachPrimitiveBecomesOnePartInInches) {
  const double mm2 = 1 / (25.4 * 25.4);
  struct Case {
    const char* file;
    const char* script;
    const char* name;
    double area;  // square inches
  };
  const Case cases[] = {
      {"Bracket.C3D", "box,1,10,20,30\n", "Bracket", 2 * (200 + 600 + 300) * mm2},
      {"Pin.c3d.c3d", "\r\nCYLINDER, 2, 5, 10\r\n\r\n", "Pin", (2 * kPi * 25 + 2 * kPi * 5 * 10) * mm2},
      {"Ball.c3d", "sphere,7,5", "Ball", 4 * kPi * 25 * mm2},
      {"Tip.c3D", "cone,1,10,5,0\r", "Tip", (kPi * 25 + kPi * 5 * std::sqrt(125.0)) * mm2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::size_t before = Names().size();
    const short groups = gUndo->CountUndoGroups();
    ASSERT_EQ(Insert(c.file, c.script), 1);
    ASSERT_EQ(Names().size(), before + 1);
    EXPECT_EQ(Names().back(), c.name);
    EntData* part = gEntList->LastEntity();
    EXPECT_EQ(part->Header.Kind, EntKind::kSolid);
    EXPECT_NEAR(Area(part) / c.area, 1, 1e-3);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
    EXPECT_TRUE(boxes.empty());
  }
  EXPECT_EQ(fits, 4);
  gUndo->PerformUndo(0);
  EXPECT_EQ(Names().size(), 3u) << "the last part goes with its undo group";
}

TEST_F(PartScriptTest, AScriptThatIsNotExactlyOnePartChangesNothing) {
  Add("mine");
  const char* scripts[] = {
      "box,1,10,20,30\nmove,1,0,0,0,5,5,5\n",  // a statement this reader does not know
      "box,1,10,20\n",                          // a missing field
      "box,1,10,twenty,30\n",
      "box,1,-10,20,30\n",
      "sphere,1,0\n",
      "cone,1,10,0,0\n",
      "box,1,10,20,30\nsphere,2,5\n",           // two parts
      "",                                       // none
      "\n\n",
      "#line,0,0,0,1,1,1\n",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    boxes.clear();
    EXPECT_EQ(Insert("Bad.c3d", script), 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"mine"});
    EXPECT_EQ(gUndo->CountUndoGroups(), 0);
    EXPECT_EQ(boxes.size(), 1u) << "one clear message";
  }
  boxes.clear();
  Choose("missing.c3d");
  EXPECT_EQ(FILE_InsertPartScript(), 0);
  EXPECT_EQ(boxes.size(), 1u);
  Cancel();
  EXPECT_EQ(FILE_InsertPartScript(), 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"mine"});
}

TEST_F(PartScriptTest, TheReaderKeepsItsObjectsUntilFinished) {
  zoltest::WriteFile(dir + "two.c3d", "box,1,1,1,1\nbox,2,1,1,1\n");
  std::string reason;
  EXPECT_TRUE(PartScript_Read(dir + "two.c3d", &reason));
  EXPECT_EQ(PartScript_Finish("two", false), nullptr);
  zoltest::WriteFile(dir + "one.c3d", "box,1,1,1,1\n");
  EXPECT_TRUE(PartScript_Read(dir + "one.c3d", &reason));
  const std::unique_ptr<EntData> part = PartScript_Finish("one", false);
  ASSERT_NE(part, nullptr);
  EXPECT_STREQ(part->Name, "one");
  EXPECT_EQ(part->Header.SubType, 250);
  EXPECT_EQ(PartScript_Finish("again", true), nullptr) << "finishing empties the reader";
  EXPECT_FALSE(PartScript_Read(dir + "none.c3d", &reason));
  EXPECT_EQ(reason, "the file cannot be opened");
  zoltest::WriteFile(dir + "bad.c3d", "box,1,1,1,1\nturn,1\n");
  EXPECT_FALSE(PartScript_Read(dir + "bad.c3d", &reason));
  EXPECT_EQ(reason, "line 2: unknown statement \"turn\"");
}

}  // namespace
