// The unite, subtract and intersect tools driven by scripted clicks in a top
// view of 10 pixels per unit (client (0, 300) is the model origin) on blocks
// 10 deep: what each makes, what it hides, the question asked when the
// solids do not overlap, and the one undo step that takes it all back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidBooleanInputs.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/BooleanTools.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "kernel/Primitives.h"
#include "undo/UndoManager.h"

namespace {

double BooleanToolsVolume(EntData* e) {
  double v = -1;
  kern::Body* body = e ? GetAcisEntity(e) : nullptr;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

class BooleanToolTest : public SolidToolDocumentTest {
 protected:
  void SetUp() override {
    SolidToolDocumentTest::SetUp();
    gSubtractKeepTools = 0;
    a = Block({0, 0, -10}, {10, 10, 0});
    b = Block({5, 5, -10}, {15, 15, 0});
    c = Block({20, 0, -10}, {30, 10, 0});
  }
  void Run(void (*tool)()) {
    JournalPlayRecords(records_);
    tool();
    JournalStopPlayback();
  }

  SolidClass* a = nullptr;
  SolidClass* b = nullptr;
  SolidClass* c = nullptr;
};

struct BooleanRow {
  const char* name;
  void (*tool)();
  std::vector<std::pair<double, double>> clicks;  // on the edges of a, b or c
  bool withC;                                     // the second click is on c, else on b
  bool answer;                                    // to the question about not overlapping
  std::uint8_t subtype;
  double volume;  // < 0: no result
  std::size_t questions;
};

class BooleanRows : public BooleanToolTest, public testing::WithParamInterface<BooleanRow> {};

TEST_P(BooleanRows, MakeHideAndUndoAsOneStep) {
  const BooleanRow& row = GetParam();
  SetMessageBoxDlgAnswerer([this, &row](const char* text, const char*, int) {
    boxes.push_back(text ? text : "");
    return row.answer ? 1 : 0;
  });
  for (const auto& [x, y] : row.clicks) ClickAt(x, y);
  Run(row.tool);
  EXPECT_EQ(boxes.size(), row.questions);
  EXPECT_EQ(set_.Count(), 0) << "the pass ends with nothing selected";
  const std::vector<SolidClass*> made = OfSubtype(row.subtype);
  if (row.volume < 0) {
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(a->Header.Member, 0) << "the inputs stay shown";
    EXPECT_EQ(LINK_CountLinks(a), 0) << "the refused result took its links along";
    return;
  }
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(BooleanToolsVolume(made[0]), row.volume, 1e-6);
  EntData* first = nullptr;
  ASSERT_TRUE(LINK_GetPLink(made[0]->Links, row.subtype == 200 ? LINK_SOLID_UNION
                                            : row.subtype == 201 ? LINK_SOLID_SUBTRACT
                                                                 : LINK_SOLID_INTERSECT,
                            1, &first));
  EXPECT_EQ(first, a) << "the first pick is the first input";
  SolidClass* second = row.withC ? c : b;
  EXPECT_EQ(a->Header.Member, 1) << "inputs are hidden";
  EXPECT_EQ(second->Header.Member, 1);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(OfSubtype(row.subtype).empty()) << "one undo takes the result away";
  EXPECT_EQ(a->Header.Member, 0);
  EXPECT_EQ(second->Header.Member, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, BooleanRows,
    testing::Values(
        BooleanRow{"unite", SolidUnionTool, {{0, 5}, {15, 10}}, false, true, kUnionSubtype, 1750, 0},
        BooleanRow{"subtract", SolidSubtractTool, {{0, 5}, {15, 10}}, false, true, kSubtractSubtype, 750, 0},
        BooleanRow{"intersect", SolidIntersectTool, {{0, 5}, {15, 10}}, false, true, kIntersectSubtype, 250, 0},
        // Solids apart still unite (into two lumps) without a question.
        BooleanRow{"unite apart", SolidUnionTool, {{0, 5}, {30, 5}}, true, false, kUnionSubtype, 2000, 0},
        // A subtraction that takes nothing away asks before it stays.
        BooleanRow{"subtract apart, refused", SolidSubtractTool, {{0, 5}, {30, 5}}, true, false, kSubtractSubtype, -1,
                   1},
        BooleanRow{"subtract apart, kept", SolidSubtractTool, {{0, 5}, {30, 5}}, true, true, kSubtractSubtype, 1000,
                   1},
        BooleanRow{"intersect apart, refused", SolidIntersectTool, {{0, 5}, {30, 5}}, true, false,
                   kIntersectSubtype, -1, 1}),
    [](const testing::TestParamInfo<BooleanRow>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ' || ch == ',') ch = '_';
      return name;
    });

}  // namespace

namespace {

// Ctrl held while the tools are picked keeps them; a release forgets it, and
// the same press seen again changes nothing.
TEST_F(BooleanToolTest, CtrlDuringTheToolPickKeepsTheTools) {
  struct Step {
    int stamp;
    std::int16_t keepBefore, keepAfter;
  } const steps[] = {{500, 0, 1}, {-1, 1, 0}, {500, 0, 0}, {700, 0, 1}};
  gSubtractLastCtrlStamp = -2;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.stamp);
    gSubtractKeepTools = s.keepBefore;
    globals->CtrlDownTime = s.stamp;
    EXPECT_EQ(SubtractKeepToolsHook(1), 1);
    EXPECT_EQ(gSubtractKeepTools, s.keepAfter);
  }
  globals->CtrlDownTime = -1;
}

}  // namespace

namespace {

// A group target is cut solid by solid, then its results are grouped anew.
// When the last target fails the pass takes back what it recorded, and only
// that: a pass that recorded nothing leaves the user's earlier step done.
// Ctrl held during the tool pick leaves the tools shown.
TEST_F(BooleanToolTest, SubtractionsKeepOrTakeBackTheirPass) {
  enum class Last { Cut, NoBody, Missed };
  struct Case {
    const char* name;
    bool grouped;
    Last last;
    std::int16_t keepTools;
    std::size_t results;  // kept after the pass
    std::size_t questions;
  } const cases[] = {{"group, both cut", true, Last::Cut, 0, 2, 0},
                     {"group, last fails", true, Last::NoBody, 0, 0, 0},
                     {"one target without a body", false, Last::NoBody, 0, 0, 0},
                     {"one target the tool misses, refused", false, Last::Missed, 0, 0, 1},
                     {"tools kept", false, Last::Cut, 1, 1, 0}};
  SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
    boxes.push_back(text ? text : "");
    return 0;
  });
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    boxes.clear();
    SolidClass* first = Block({0, 20, -10}, {10, 30, 0});
    SolidClass* last = k.last == Last::Cut      ? Block({20, 20, -10}, {30, 30, 0})
                       : k.last == Last::Missed ? Block({50, 20, -10}, {60, 30, 0})
                                                : new SolidClass;
    if (k.last == Last::NoBody) gEntList->Append(last);
    SolidClass* tool = Block({5, 15, -20}, {25, 25, 10});
    EntData* target = last;
    if (k.grouped) {
      auto* group = new GroupClass;
      gEntList->Append(group);
      group->AddMember(first);
      group->AddMember(last);
      target = group;
    }
    // Something the user did before, which must stay done.
    ASSERT_TRUE(gUndo->BeginGroup("before", 1));
    SolidClass* earlier = Block({40, 0, 0}, {41, 1, 1});
    earlier->UndoAction(3, 0);
    gUndo->CloseGroup();

    const std::size_t before = OfSubtype(kSubtractSubtype).size();
    gSubtractKeepTools = k.keepTools;
    EXPECT_EQ(SubtractPicked({target, tool}), k.results > 0);
    gSubtractKeepTools = 0;
    EXPECT_EQ(boxes.size(), k.questions);
    const std::vector<SolidClass*> made = OfSubtype(kSubtractSubtype);
    ASSERT_EQ(made.size() - before, k.results);
    if (k.results) {
      for (std::size_t i = before; i < made.size(); ++i) EXPECT_NEAR(BooleanToolsVolume(made[i]), 1000 - 250, 1e-6);
      EXPECT_EQ(target->Header.Member, 1) << "the target is hidden";
      EXPECT_EQ(tool->Header.Member, k.keepTools ? 0 : 1);
      if (k.grouped) {
        EntData* newGroup = nullptr;
        ASSERT_TRUE(LINK_GetCLink(made[before]->Links, LINK_GROUP, 1, &newGroup));
        EXPECT_NE(newGroup, target);
      }
      gUndo->PerformUndo(0);
    }
    EXPECT_EQ(OfSubtype(kSubtractSubtype).size(), before);
    EXPECT_EQ(target->Header.Member, 0);
    EXPECT_EQ(tool->Header.Member, 0);
    EXPECT_FALSE(earlier->Header.Deleted) << "the earlier step stays done";
  }
}

}  // namespace

namespace {

// A window around three solids selects all three at once: the intersection
// wants two and says so, leaving the selection as it is.
TEST_F(BooleanToolTest, IntersectRefusesMoreThanTwo) {
  Block({1, 16, -1}, {5, 20, 0});
  Block({3, 18, -1}, {8, 22, 0});
  Block({10, 16, -1}, {14, 20, 0});
  time_ += 5000;
  records_.push_back(Record(plat::WM_MOUSEMOVE, 5, 10, time_));
  records_.push_back(Record(plat::WM_LBUTTONDOWN, 5, 10, time_ + 10, plat::MK_LBUTTON));
  for (int step = 1; step <= 4; ++step)
    records_.push_back(Record(plat::WM_MOUSEMOVE, 5 + 36 * step, 10 + 34 * step, time_ + 10 + 40 * step,
                              plat::MK_LBUTTON));
  records_.push_back(Record(plat::WM_LBUTTONUP, 149, 146, time_ + 300));
  Run(SolidIntersectTool);
  EXPECT_EQ(boxes, (std::vector<std::string>{LanguageText(kIntersectTwoOnlyText)}));
  EXPECT_EQ(set_.Count(), 3) << "the selection stays";
  EXPECT_TRUE(OfSubtype(kIntersectSubtype).empty());
}

}  // namespace
