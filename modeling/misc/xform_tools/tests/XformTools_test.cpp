/*
 * Drives the translate, rotate, scale and mirror steps on a small selection and compares the
 * result with plain arithmetic on the state captured beforehand. Bar handlers then retype a value,
 * which should replace the last step, not add to it, as long as that step is still the latest
 * change. The tools communicate through globals such as CopyFlag, LastStep and the scale and angle
 * values, so SetUp resets them and tests set them just before a call.
 */
#include "misc/xform_tools/XformTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/MessageBoxDlg.h"
#include "cad_entities/curves/CircleClass.h"
#include "misc/transform/tests/transform_fixture.h"
#include "misc/xform_tools/XformStep.h"
#include "misc/xform_tools/XformToolGeometry.h"

namespace {

using Map = std::function<Pt3D(const Pt3D&)>;

DataEntryTexts gTexts;

// Fills the one shared buffer and returns it, so the result must be used before the next call.
// Fields without a value stay empty, and the zeroing also ends each copied text.
const DataEntryTexts& Texts(std::initializer_list<const char*> values) {
  std::memset(gTexts, 0, sizeof gTexts);
  int i = 0;
  for (const char* v : values) std::strncpy(gTexts[i++], v, kDataEntryTextSize - 1);
  return gTexts;
}

class XformToolsTest : public zoltest::TransformTest {
 protected:
  // These globals outlive a test, so each one starts from move mode, no remembered step, a 45
  // degree angle and factors of 1.
  void SetUp() override {
    TransformTest::SetUp();
    CopyFlag = 0;
    LastWasCopy = 0;
    xformtools::ForgetXformStep();
    gRotateAngle = 45;
    gXformRefPoint = {0, 0, 0};
    gScaleMode = 1;
    gScaleFactor = gScaleX = gScaleY = gScaleZ = 1;
    ScaleBasePointSet = 0;
    SetSilentMessages(true);
  }
  void TearDown() override {
    SetSilentMessages(false);
    // Removes an answerer left by a test, since it may refer to that test's local variables.
    SetMessageBoxDlgAnswerer({});
    CopyFlag = 0;
    TransformTest::TearDown();
  }

  // A line, a circle and a box solid, all selected.
  std::vector<EntData*> Fixture(bool withCircle = true) {
    // The line comes first, and tests rely on finding it at index 0. Both tests that leave out the
    // circle scale by unequal factors, under which a circle does not stay one.
    std::vector<EntData*> made{Line({0, 0, 0}, {1, 0, 0})};
    if (withCircle) {
      auto* circle = new CircleClass;
      circle->Header.SubType = 2;
      const Pt3D points[2] = {{0, 0, 0}, {1, 0, 0}};
      circle->AssignPoints(points, 2);
      circle->Regenerate();
      list_.Append(circle);
      select_.Select(circle, 0, 1, 0);
      made.push_back(circle);
    }
    SolidClass* box = BlockSolid({0, 0, 0}, {1, 1, 1}, 16);
    select_.Select(box, 0, 1, 0);
    made.push_back(box);
    return made;
  }

  std::vector<EntData*> MadeSince(const std::vector<EntData*>& before) const {
    const std::set<EntData*> known(before.begin(), before.end());
    std::vector<EntData*> made;
    // The result keeps the list's order, which lets a test pair each copy with its source by
    // index.
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      if (!known.count(e->GetEnt()) && !e->GetEnt()->Header.Deleted) made.push_back(e->GetEnt());
    return made;
  }

  // The entity sits where the map takes the source's state: its points, and
  // a body's box spanned by the mapped corners.
  void ExpectMapped(EntData* e, const zoltest::EntState& source, const Map& map, const std::string& what) {
    ASSERT_EQ(static_cast<std::size_t>(e->NumDefPts), source.points.size()) << what;
    for (std::size_t i = 0; i < source.points.size(); ++i) ExpectNear(e->Pts[i], map(source.points[i]), what.c_str());
    if (!source.hasBody) return;
    // The box starts inside out, so the first mapped corner sets both ends.
    Pt3D lo{1e30, 1e30, 1e30}, hi{-1e30, -1e30, -1e30};
    // Each bit of c picks low or high on one axis, so 5 means high x, low y, high z. All eight
    // corners are needed because a map can swap the ends: mirrored in z = 5, a body from z = 0 to
    // 1 runs from 9 to 10, and its old low corner becomes the high one.
    for (int c = 0; c < 8; ++c) {
      const Pt3D corner{c & 1 ? source.high.x : source.low.x, c & 2 ? source.high.y : source.low.y,
                        c & 4 ? source.high.z : source.low.z};
      const Pt3D m = map(corner);
      lo = {std::min(lo.x, m.x), std::min(lo.y, m.y), std::min(lo.z, m.z)};
      hi = {std::max(hi.x, m.x), std::max(hi.y, m.y), std::max(hi.z, m.z)};
    }
    const auto [blo, bhi] = zoltest::BodyBox(e);
    ExpectNear(blo, lo, (what + " body low").c_str());
    ExpectNear(bhi, hi, (what + " body high").c_str());
  }

  const zoltest::EntState& StateOf(const std::vector<zoltest::EntState>& states, EntData* e) {
    for (const auto& s : states)
      if (s.entity == e) return s;
    // An entity without a captured state gets an empty one, so the point count check in
    // ExpectMapped reports it.
    static zoltest::EntState none;
    return none;
  }
};

// Pairs a tool call with the same mapping written out by hand, so the expected points do not
// depend on the code under test.
struct ToolCase {
  const char* name;
  std::function<std::int16_t()> step;
  Map map;
};

// The maps follow from the picks. A quarter turn about (1, 0, 0) takes the origin to (1, -1, 0).
// Turning (0, 1, 0) towards (0, 0, 2) is a quarter turn about X, and the 2 has no effect because
// only directions count. The three scale points give 3 / 1, and the plane x = 2 sends x to 4 - x.
std::vector<ToolCase> ToolCases() {
  return {
      {"translate by two points", [] { return TranslateStep({1, 1, 0}, {3, 2, 0}); },
       [](const Pt3D& p) { return Pt3D{p.x + 2, p.y + 1, p.z}; }},
      {"rotate a quarter turn about Z through (1, 0, 0)",
       [] {
         // Set inside the call, because RotateAxisStep takes its angle from this global.
         gRotateAngle = 90;
         return RotateAxisStep({1, 0, 0}, {0, 0, 1});
       },
       [](const Pt3D& p) { return Pt3D{1 - p.y, p.x - 1, p.z}; }},
      {"rotate by three points", [] { return RotateThreePointStep({0, 0, 0}, {0, 1, 0}, {0, 0, 2}); },
       [](const Pt3D& p) { return Pt3D{p.x, -p.z, p.y}; }},
      {"scale by three points", [] { return ScaleThreePointStep({0, 0, 0}, {1, 0, 0}, {3, 0, 0}); },
       [](const Pt3D& p) { return 3.0 * p; }},
      {"mirror in the plane z = 5", [] { return MirrorStep({0, 0, 1}, {0, 0, 5}); },
       [](const Pt3D& p) { return Pt3D{p.x, p.y, 10 - p.z}; }},
      {"mirror in a plane by three points",
       [] {
         const auto n = xformtools::MirrorNormalFromPoints({2, 0, 0}, {2, 1, 0}, {2, 0, 1});
         // Without a normal the case returns 0 and fails the caller's check, so an empty optional
         // is not dereferenced.
         return n ? MirrorStep(*n, {2, 0, 0}) : std::int16_t{0};
       },
       [](const Pt3D& p) { return Pt3D{4 - p.x, p.y, p.z}; }},
  };
}

TEST_F(XformToolsTest, EachToolMovesOrCopiesTheSelectionInOneUndoGroup) {
  for (const ToolCase& c : ToolCases()) {
    for (const std::int16_t copy : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (copy ? ", copy" : ", move"));
      // Each round starts from nothing: selection and undo are emptied before the list they refer
      // to, and the remembered step is dropped because its entities are gone.
      select_.DeselectAll(0);
      undo_.ClearAll();
      list_.Clear(true);
      xformtools::ForgetXformStep();
      const std::vector<EntData*> sources = Fixture();
      const auto before = Capture();
      const auto groups = undo_.CountUndoGroups();
      CopyFlag = copy;
      ASSERT_EQ(c.step(), 1);
      // All entities go into a single undo group, so the one undo at the end has to bring back the
      // whole selection.
      EXPECT_EQ(undo_.CountUndoGroups(), groups + 1);
      EXPECT_EQ(LastStep, kLastStepReplaceable);
      EXPECT_EQ(LastWasCopy, copy);
      const std::vector<EntData*> made = MadeSince(sources);
      if (copy) {
        // The sizes must match before the loop pairs made[i] with sources[i].
        ASSERT_EQ(made.size(), sources.size());
        for (std::size_t i = 0; i < sources.size(); ++i) {
          ExpectMapped(made[i], StateOf(before, sources[i]), c.map, "copy " + std::to_string(i));
          EXPECT_NE(made[i]->Header.Selected, 0) << "copies are the new selection";
          EXPECT_EQ(sources[i]->Header.Selected, 0);
        }
        ExpectMapped(sources[0], StateOf(before, sources[0]), [](const Pt3D& p) { return p; }, "source stays");
      } else {
        // A moved solid or circle may be replaced; the line moves in place.
        ExpectMapped(sources[0], StateOf(before, sources[0]), c.map, "moved line");
        EXPECT_NE(sources[0]->Header.Selected, 0);
        // An entity of the line's kind here would mean the move had left a second line behind.
        for (EntData* e : MadeSince(sources)) EXPECT_NE(e->Header.Kind, sources[0]->Header.Kind);
      }
      ExpectSelectionInStep();
      DoUndoCommand(0);
      ExpectState(before);
    }
  }
}

TEST_F(XformToolsTest, ScaleByTypedFactorsStretchesAndNotesAUniformScale) {
  const std::vector<EntData*> sources = Fixture(false);
  const auto before = Capture();
  // Equal factors show a notice first; the box has one button, so closing
  // it does not stop the scale.
  gScaleMode = 2;
  gScaleX = gScaleY = gScaleZ = 2;
  // Messages have to be let through, otherwise the answerer would not be asked.
  SetSilentMessages(false);
  int asked = 0;
  SetMessageBoxDlgAnswerer([&](const char*, const char*, int style) {
    EXPECT_EQ(style & 0x7F, 1) << "one OK button";
    // The comma counts the call and then returns 0, the answer for a box closed without its
    // button.
    return ++asked, 0;
  });
  EXPECT_EQ(ScaleAboutPointStep({1, 0, 0}), 1);
  EXPECT_EQ(asked, 1);
  // About a base at x = 1, a factor of 2 gives 1 + 2 * (x - 1) = 2x - 1.
  ExpectMapped(sources[0], StateOf(before, sources[0]), [](const Pt3D& p) { return Pt3D{2 * p.x - 1, 2 * p.y, 2 * p.z}; },
               "uniform after the notice");
  DoUndoCommand(0);

  gScaleX = 2;
  gScaleY = 1;
  gScaleZ = 0.5;
  EXPECT_EQ(ScaleAboutPointStep({0, 0, 0}), 1);
  EXPECT_EQ(asked, 1) << "unequal factors do not ask";
  const Map stretch = [](const Pt3D& p) { return Pt3D{2 * p.x, p.y, 0.5 * p.z}; };
  ExpectMapped(sources[0], StateOf(before, sources[0]), stretch, "line");
  DoUndoCommand(0);
  ExpectState(before);
}

TEST_F(XformToolsTest, BadInputIsRefusedAndChangesNothing) {
  // Everything is selected, so a refusal can only come from the input and not from an empty
  // selection.
  Fixture();
  const auto before = Capture();
  const auto groups = undo_.CountUndoGroups();
  const struct {
    const char* name;
    std::function<std::int16_t()> step;
  } cases[] = {
      {"rotate by coincident points", [] { return RotateThreePointStep({0, 0, 0}, {0, 0, 0}, {1, 0, 0}); }},
      {"scale by a reference on the base", [] { return ScaleThreePointStep({0, 0, 0}, {0, 0, 0}, {1, 0, 0}); }},
      {"scale by a target on the base", [] { return ScaleThreePointStep({0, 0, 0}, {1, 0, 0}, {0, 0, 0}); }},
      {"scale by a factor of 0",
       [] {
         // The Y and Z factors are still 1, so a single zero factor must be enough to stop the
         // step.
         gScaleX = 0;
         return ScaleAboutPointStep({0, 0, 0});
       }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.step(), 0) << c.name;
    ExpectState(before);
    EXPECT_EQ(undo_.CountUndoGroups(), groups) << c.name;
    EXPECT_EQ(LastStep, 0) << c.name;
  }
  // Factors not above 0 typed in the bar are ignored, whatever the mode.
  gScaleMode = 1;
  // A value other than the usual 1 shows whether a refused text was stored or reset something.
  gScaleFactor = gScaleX = gScaleY = gScaleZ = 1.5;
  // With a base point set, a good factor would scale at once, so only the value check holds these
  // texts back.
  ScaleBasePointSet = 1;
  for (const char* bad : {"0", "-2", "abc"}) ScaleBarHandler(Texts({bad}), nullptr, 0, 0);
  gScaleMode = 2;
  // One bad field among good ones: the 0 for Y must not be taken.
  ScaleBarHandler(Texts({"2", "0", "1"}), nullptr, 0, 0);
  EXPECT_DOUBLE_EQ(gScaleFactor, 1.5);
  EXPECT_DOUBLE_EQ(gScaleY, 1.5);
  ExpectState(before);
}

// Each case makes a step, types a value and expects the map from the original state. The typed
// offset of 2 gives x + 2, not the 7 that would follow from adding it to the first 5, and the
// typed factor 2 gives 2x, not 6x.
TEST_F(XformToolsTest, TypedValuesReplaceTheLastStep) {
  struct Case {
    const char* name;
    std::function<void()> setUpAndStep;
    std::function<void()> type;
    Map expected;
  };
  const Case cases[] = {
      {"translate: typed offset from where the entities were",
       [] { TranslateStep({0, 0, 0}, {5, 5, 0}); }, [] { TranslateBarHandler(Texts({"2", "0", "0"}), nullptr, 0, 0); },
       [](const Pt3D& p) { return Pt3D{p.x + 2, p.y, p.z}; }},
      {"rotate: a typed angle about the same centre and axis",
       [] {
         gRotateAngle = 30;
         RotateAxisStep({0, 0, 0}, {0, 0, 1});
       },
       [] { RotateAxisBarHandler(Texts({"0", "0", "0", "180"}), nullptr, 3, 0); },
       [](const Pt3D& p) { return Pt3D{-p.x, -p.y, p.z}; }},
      {"rotate by three points: a typed angle",
       [] { RotateThreePointStep({0, 0, 0}, {1, 0, 0}, {0, 1, 0}); },
       [] { RotateAngleBarHandler(Texts({"180"}), nullptr, 0, 0); },
       [](const Pt3D& p) { return Pt3D{-p.x, -p.y, p.z}; }},
      {"scale: typed factors about the same base",
       [] { ScaleThreePointStep({0, 0, 0}, {1, 0, 0}, {3, 0, 0}); },
       [] {
         // Mode 2 makes the handler read three separate factors in place of one.
         gScaleMode = 2;
         ScaleBarHandler(Texts({"2", "1", "1"}), nullptr, 0, 0);
       },
       [](const Pt3D& p) { return Pt3D{2 * p.x, p.y, p.z}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    select_.DeselectAll(0);
    undo_.ClearAll();
    list_.Clear(true);
    // The scale case leaves the mode at 2, so it is put back for each round.
    gScaleMode = 1;
    LineClass* line = static_cast<LineClass*>(Fixture(false)[0]);
    const auto before = Capture();
    c.setUpAndStep();
    ASSERT_EQ(LastStep, kLastStepReplaceable);
    // Counted after the first step: replacing it takes one group away and adds one, so the number
    // must not change.
    const auto groups = undo_.CountUndoGroups();
    // A commit by a click into a drawing only stores the values.
    c.type();
    EXPECT_EQ(undo_.CountUndoGroups(), groups);
    ExpectMapped(line, StateOf(before, line), c.expected, "replaced");
    EXPECT_EQ(LastStep, kLastStepReplaceable);
    // A single undo must reach the original state, with nothing of the replaced step left under
    // it.
    DoUndoCommand(0);
    ExpectState(before);
  }
}

TEST_F(XformToolsTest, ATypedValueAfterTheUserUndidTheStepLeavesEarlierWorkAlone) {
  LineClass* earlier = Line({0, 5, 0}, {1, 5, 0}, false);
  // This puts an unrelated group beneath the step under test, where one undo too many would hit
  // it.
  ASSERT_EQ(Step({earlier}, zoltest::Move(0, 0, 7), 0), 1);
  LineClass* line = Line({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(TranslateStep({0, 0, 0}, {1, 0, 0}), 1);
  DoUndoCommand(0);  // the user's own Undo
  // The translate step is already gone, so the handler has nothing to replace and applies the
  // offset as a new step.
  TranslateBarHandler(Texts({"2", "0", "0"}), nullptr, 0, 0);
  ExpectNear(earlier->Pts[0], {0, 5, 7}, "the earlier step stays");
  // An x of 3 would mean that the undone offset of 1 had been counted in as well.
  ExpectNear(line->Pts[0], {2, 0, 0}, "the typed offset applies once");

  // Rotate only stores a typed angle once its step is gone.
  gRotateAngle = 90;
  ASSERT_EQ(RotateAxisStep({0, 0, 0}, {0, 0, 1}), 1);
  DoUndoCommand(0);
  RotateAngleBarHandler(Texts({"45"}), nullptr, 0, 0);
  ExpectNear(earlier->Pts[0], {0, 5, 7}, "the earlier step stays after Rotate");
  // If the typed 45 degrees were applied, this point would move to about (1.41, 1.41, 0).
  ExpectNear(line->Pts[0], {2, 0, 0}, "no rotation");
  EXPECT_DOUBLE_EQ(gRotateAngle, 45);
}

TEST_F(XformToolsTest, AStepThatChangesNothingIsNotReplaceable) {
  LineClass* earlier = Line({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(TranslateStep({0, 0, 0}, {0, 0, 3}), 1);
  ASSERT_EQ(LastStep, kLastStepReplaceable);
  select_.DeselectAll(0);
  EXPECT_EQ(MirrorStep({0, 0, 1}, {0, 0, 0}), 1) << "an empty selection moves nothing";
  // The step succeeds but adds no group, so the latest group is still the earlier move. Leaving
  // LastStep replaceable would let the next typed value undo that move.
  EXPECT_EQ(LastStep, 0);
  gRotateAngle = 10;
  RotateAngleBarHandler(Texts({"20"}), nullptr, 0, 0);
  ExpectNear(earlier->Pts[0], {0, 0, 3}, "the earlier move is not undone");
}

TEST_F(XformToolsTest, CopiesStayCopiesWhenReplaced) {
  LineClass* line = Line({1, 0, 0}, {2, 0, 0});
  std::vector<EntData*> known{line};
  // Copy, then type another offset: the copy moves, the original stays.
  CopyFlag = 1;
  ASSERT_EQ(TranslateStep({0, 0, 0}, {0, 1, 0}), 1);
  // The flag is off while typing, so the replacement is a copy only because the step remembers
  // that it was one.
  CopyFlag = 0;
  TranslateBarHandler(Texts({"0", "3", "0"}), nullptr, 0, 0);
  std::vector<EntData*> copies = MadeSince(known);
  ASSERT_EQ(copies.size(), 1u);
  // The offset counts from the original at (1, 0, 0), not from the first copy at (1, 1, 0), which
  // would give y = 4.
  ExpectNear(copies[0]->Pts[0], {1, 3, 0}, "replaced copy");
  ExpectNear(line->Pts[0], {1, 0, 0}, "original");
  // Ctrl held while typing adds a copy and keeps the one before.
  CopyFlag = 1;
  TranslateBarHandler(Texts({"0", "0", "4"}), nullptr, 0, 0);
  CopyFlag = 0;
  EXPECT_EQ(MadeSince(known).size(), 2u);

  // A factor typed after Scale's base point, Ctrl held: a copy; replacing
  // it makes a copy again, the original keeps its size.
  undo_.ClearAll();
  // The copies hold the selection by now, so the original line has to be picked again.
  select_.DeselectAll(0);
  select_.Select(line, 0, 1, 0);
  known.clear();
  // Everything in the list counts as known, deleted entities included, so MadeSince reports only
  // what the scale steps add.
  for (EntListElement* e = list_.Head(); e; e = e->Next()) known.push_back(e->GetEnt());
  gScaleMode = 1;
  // Together with gXformRefPoint this stands for a picked base point, which lets the handler scale
  // without an earlier step.
  ScaleBasePointSet = 1;
  gXformRefPoint = {0, 0, 0};
  CopyFlag = 1;
  ScaleBarHandler(Texts({"2"}), nullptr, 0, 0);
  CopyFlag = 0;
  EXPECT_EQ(LastWasCopy, 1);
  // The factor 3 replaces the 2 and works on the original, so the copy starts at x = 3; scaling
  // the first copy again would give 6.
  ScaleBarHandler(Texts({"3"}), nullptr, 0, 0);
  copies = MadeSince(known);
  ASSERT_EQ(copies.size(), 1u);
  ExpectNear(copies[0]->Pts[0], {3, 0, 0}, "scaled copy");
  ExpectNear(line->Pts[0], {1, 0, 0}, "original keeps its size");
}

}  // namespace
