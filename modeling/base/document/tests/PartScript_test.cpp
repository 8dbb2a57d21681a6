// Part scripts: primitives, profiles swept into solids, moves, turns and
// booleans; exactly one part is inserted as one undo group; a script that
// cannot be read or builds no single part changes nothing.
#include "base/document/PartScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "base/document/FileCommands.h"
#include "part_script_fixture.h"
#include "kernel/Measure.h"
#include "kernel/Topology.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class PartScriptTest : public PartScriptDocumentTest {
 protected:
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
      // the profile, its region and the sweep's axis never reach the drawing
      {"Disc.c3d", "#circle,0,0,0,5\nextrude,1,2,0\n", "Disc", (2 * kPi * 25 + 2 * kPi * 5 * 2) * mm2},
      {"Ring.c3d", "#circle,10,0,0,2\nrevolve,1,0,0,0,0,1,0,6.283185307179586\n", "Ring",
       4 * kPi * kPi * 10 * 2 * mm2},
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
  EXPECT_EQ(fits, 6);
  gUndo->PerformUndo(0);
  EXPECT_EQ(Names().size(), 5u) << "the last part goes with its undo group";
}

TEST_F(PartScriptTest, AScriptThatIsNotExactlyOnePartChangesNothing) {
  Add("mine");
  const std::string tooLong = "box,1,1,1,1," + std::string(1100, '1') + "\n";
  const char* scripts[] = {
      "box,1,10,20\n",  // a missing field
      "box,,10,20,30\n",  // an empty field ends the list: no number
      "box,1,10,twenty,30\n",
      "box,1,-10,20,30\n",
      "sphere,1,0\n",
      "cone,1,10,0,0\n",
      "box,1e12,1,1,1\n",  // an object number out of range
      "box,1,10,20,30\nsphere,2,5\n",  // two parts
      "",
      "\n\n",
      "#line,0,0,0,1,1,1\n",  // curves never become a part by themselves
      "#line,0,0,0,10,0,0\n#line,10,0,0,10,5,0\nextrude,1,10,0\n",  // an open profile
      "#circle,0,0,0,5\nrevolve,1,0,0,0,0,0,0,1\n",                  // an axis of no length
      "#circle,0,0,0,5\nextrude,1,10,0\n#circle,20,0,0,5\nextrude,2,10,0\n",  // two parts
      "turn,1,2\n",
      tooLong.c_str(),  // skipped whole, its rest is not a second line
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

TEST_F(PartScriptTest, StatementsShapeThePart) {
  constexpr double kPi2 = 2 * kPi;
  const double kDraftTop = 5 - 10 * std::tan(0.1);
  struct Case {
    const char* script;
    kern::Pt low, high;  // millimetres
    double area;         // square millimetres, 0 to leave unchecked
  };
  const Case cases[] = {
      {"box, 1, 1e1, 2E1,30mm", {0, 0, 0}, {10, 20, 30}, 2 * (200 + 600 + 300)},
      {"box,1,10,20,30\nmove,1,0,0,0,5,5,5", {5, 5, 5}, {15, 25, 35}, 0},
      {"box,1,10,20,30\nROTATEZ,1,0,0,0,1.5707963267948966", {-20, 0, 0}, {0, 10, 30}, 0},
      {"box,1,10,20,30\nrotatex,1,0,0,30,3.141592653589793", {0, -20, 30}, {10, 0, 60}, 0},
      {"box,1,10,20,30\nrotatey,1,0,0,0,1.5707963267948966", {0, 0, -10}, {30, 20, 0}, 0},
      {"box,1,10,10,10\nbox,2,10,10,10\nmove,2,0,0,0,5,0,0\nunion,1,2", {0, 0, 0}, {15, 10, 10}, 800},
      {"box,1,10,10,10\nbox,2,10,10,10\nmove,2,0,0,0,5,0,0\nsubtract,1,2", {0, 0, 0}, {5, 10, 10}, 400},
      {"box,1,10,10,10\nbox,2,10,10,10\nmove,2,0,0,0,5,0,0\nintersect,1,2", {5, 0, 0}, {10, 10, 10}, 400},
      // a boolean with a missing operand changes nothing
      {"cylinder,1,5,20\nsubtract,1,2", {-5, -5, 0}, {5, 5, 20}, kPi2 * 25 + kPi2 * 5 * 20},
      {"#circle,0,0,0,5\nextrude,3,10,0", {-5, -5, 0}, {5, 5, 10}, kPi2 * 25 + kPi2 * 5 * 10},
      // a profile given out of order and with one curve turned round
      {"#line,2,0,0,4,0,0\n#line,4,3,0,2,3,0\n#line,4,0,0,4,3,0\n#line,2,0,0,2,3,0\n"
       "revolve,1,0,0,0,0,1,0,6.283185307179586",
       {-4, 0, -4}, {4, 3, 4}, 2 * kPi * (16 - 4) + kPi2 * 4 * 3 + kPi2 * 2 * 3},
      {"#arc,0,0,0,5,0,3.141592653589793\n#line,-5,0,0,5,0,0\nextrude,1,2,0", {-5, 0, 0}, {5, 5, 2},
       kPi * 25 + kPi * 5 * 2 + 10 * 2},
      // the angles are radians: a draft of 0.1 narrows the top, half a turn
      // revolves half a ring
      {"#circle,0,0,0,5\nextrude,3,10,0.1", {-5, -5, 0}, {5, 5, 10},
       kPi * (25 + kDraftTop * kDraftTop) + kPi * (5 + kDraftTop) * 10 / std::cos(0.1)},
      {"#line,2,0,0,4,0,0\n#line,4,0,0,4,3,0\n#line,4,3,0,2,3,0\n#line,2,3,0,2,0,0\n"
       "revolve,1,0,0,0,0,1,0,3.141592653589793",
       {-4, 0, -4}, {4, 3, 0}, kPi * (16 - 4) + kPi * 4 * 3 + kPi * 2 * 3 + 2 * 2 * 3},
      // lines the reader does not know, or cannot read, are passed over
      {"box,1,10,20,30\nturn,1\nmove,,0,0,0,5,5,5\nmove,1,0,0\nrotatez,1,0,0,0", {0, 0, 0}, {10, 20, 30}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    PartScript_Reset();
    PartScript_Run(c.script);
    const std::unique_ptr<EntData> part = PartScript_Finish("part", true);
    ASSERT_NE(part, nullptr);
    kern::Body** body = part->KernelBodySlot();
    ASSERT_TRUE(body && *body);
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(**body, true, box).ok());
    const double mm = 1 / 25.4;
    for (int i = 0; i < 3; ++i) {
      const double got[2] = {i == 0 ? box.low.x : i == 1 ? box.low.y : box.low.z,
                             i == 0 ? box.high.x : i == 1 ? box.high.y : box.high.z};
      const double want[2] = {i == 0 ? c.low.x : i == 1 ? c.low.y : c.low.z,
                              i == 0 ? c.high.x : i == 1 ? c.high.y : c.high.z};
      EXPECT_NEAR(got[0], want[0] * mm, 1e-5) << "axis " << i;
      EXPECT_NEAR(got[1], want[1] * mm, 1e-5) << "axis " << i;
    }
    if (c.area > 0) {
      EXPECT_NEAR(Area(part.get()) / (c.area * mm * mm), 1, 1e-3);
    }
    EXPECT_EQ(kern::Lumps(**body).size(), 1u);
  }
}

TEST_F(PartScriptTest, TheReaderKeepsItsObjectsUntilFinished) {
  zoltest::WriteFile(dir + "two.c3d", "box,1,1,1,1\nbox,2,1,1,1\n");
  std::string reason;
  EXPECT_TRUE(PartScript_Read(dir + "two.c3d", &reason));
  EXPECT_EQ(PartScript_Finish("two", false), nullptr);
  zoltest::WriteFile(dir + "one.c3d", "box,1,1,1,1\n#line,0,0,0,1,0,0\n");
  EXPECT_TRUE(PartScript_Read(dir + "one.c3d", &reason));
  const std::unique_ptr<EntData> part = PartScript_Finish("one", false);
  ASSERT_NE(part, nullptr);
  EXPECT_STREQ(part->Name, "one");
  EXPECT_EQ(part->Header.SubType, 250);
  EXPECT_EQ(PartScript_Finish("again", true), nullptr) << "finishing empties the reader";
  // Curves left over from one script never reach the profile of the next.
  EXPECT_EQ(PartScript_Run("#circle,0,0,0,5\n"), 0);
  PartScript_Reset();
  PartScript_Run("extrude,1,10,0\n");
  EXPECT_EQ(PartScript_Finish("none", true), nullptr);
  EXPECT_FALSE(PartScript_Read(dir + "none.c3d", &reason));
  EXPECT_EQ(reason, "the file cannot be opened");
  zoltest::WriteFile(dir + "bad.c3d", "box,1,1,1,1\nturn,1\n" + std::string(1023, 'x'));
  int skipped = 0;
  EXPECT_TRUE(PartScript_Read(dir + "bad.c3d", &reason, &skipped));
  EXPECT_EQ(skipped, 2);
  EXPECT_NE(PartScript_Finish("bad", true), nullptr);
}

}  // namespace
