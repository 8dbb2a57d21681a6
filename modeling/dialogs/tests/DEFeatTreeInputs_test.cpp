// The Feature Tree's input commands: inputs replaced, added, inserted into
// nets and skins, removed, all replaced; the points that place a hole added
// and moved. Each change is one undo step; a change that leaves nothing
// changed or does not rebuild is taken back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidChain.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/DEFeatTreeInputs.h"
#include "undo/UndoManager.h"

namespace {

// Changes the inputs of surfaces and holes through the tree's commands and reads the result back
// from the links themselves. The order of an entity's incoming links is the order of its inputs,
// so most checks compare that list before and after a command and after an undo. Surfaces rebuild
// through their own method, while holes go through a chain rebuild hook that the fixture replaces;
// both can be made to fail to see a change taken back. Message boxes are answered by the fixture,
// with an answer the test chooses.
constexpr std::uint8_t kRuled = 18;

// A surface that rebuilds from whatever it is linked to, counting its
// rebuilds; told to, it fails.
class CountingSurface : public ASurfClass {
 public:
  int builds = 0;
  bool fails = false;
  bool Regenerate() override {
    // Counted before the result is known, so a refused rebuild counts as well.
    ++builds;
    return !fails;
  }
};

// Lives outside the fixture because the chain rebuild hook captures nothing; TearDown resets it so
// that a failing test cannot make the next one fail too.
bool gHoleFails = false;

// Its own rebuild always succeeds, so whether a hole's change is kept depends on the chain rebuild
// hook alone.
class PlacedHole : public SolidClass {
 public:
  bool Regenerate() override { return true; }
};

class FeatureTreeInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedGlobals_ = globals;
    globals = &app_;
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
    savedSelect_ = gSelect;
    gSelect = &select_;
    // Stands in for the real rebuild of a solid's chain, so the hole tests need no modelling
    // kernel.
    SetSolidChainRebuild([](EntData*, int) { return !gHoleFails; });
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes_.push_back(text ? text : "");
      return answer_;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer(nullptr);
    // Every solid made installs the solids' own chain rebuild: put it back.
    InstallFeatureChainRebuild();
    gHoleFails = false;
    gSelect = savedSelect_;
    // Undo records are dropped while the entities they refer to are still in the list.
    undo_.ClearAll();
    gUndo = nullptr;
    list_.Clear(true);
    gEntList = savedList_;
    globals = savedGlobals_;
  }
  LineClass* Line(const char* name) {
    const Pt3D ends[2] = {{0, 0, 0}, {1, 0, 0}};
    auto* line = new LineClass(ends, 2);
    line->SetName(name);
    list_.Append(line);
    return line;
  }
  // Links the inputs in the order given, with ids counting up from 5. Starting above 1 makes a
  // renumbering visible: two inputs get 5 and 6, and replacing them all must give 1 and 2.
  CountingSurface* Surface(std::uint8_t subtype, std::uint8_t kind, const std::vector<EntData*>& inputs) {
    auto* s = new CountingSurface;
    s->Header.SubType = subtype;
    list_.Append(s);
    std::int16_t id = 5;
    for (EntData* input : inputs) LINK_AddLink(input, s, kind, id++, 1);
    return s;
  }
  // Points differ in x alone, so a hole's positions can be compared as a plain list of x values.
  EntData* Point(double x) {
    auto* p = new EntData;
    p->Header.Kind = EntKind::kPoint;
    const Pt3D at{x, 0, 0};
    p->AssignPoints(&at, 1);
    list_.Append(p);
    return p;
  }
  // Reads the sources of one kind of link in link order. The index starts at 1 and the walk ends
  // at the first one that finds nothing.
  static std::vector<EntData*> SourcesOf(EntData* e, std::uint8_t kind) {
    std::vector<EntData*> found;
    EntData* source = nullptr;
    for (int n = 1; LINK_GetPLink(e->Links, kind, n, &source); ++n) found.push_back(source);
    return found;
  }
  static std::vector<double> Xs(const EntData* e) {
    std::vector<double> xs;
    for (int i = 0; i < e->NumDefPts; ++i) xs.push_back(e->Pts[i].x);
    return xs;
  }

  AppContext app_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  std::vector<std::string> boxes_;
  // What the next message box returns; 1 accepts, and a test sets 0 to decline.
  int answer_ = 1;
};

TEST_F(FeatureTreeInputTest, ThePickedCurvesTakeTheReplacedInputsLink) {
  LineClass* a = Line("A");
  LineClass* b = Line("B");
  CountingSurface* s = Surface(11, kRuled, {a, b});
  LineClass* x = Line("X");
  LineClass* y = Line("Y");
  LineClass* z = Line("Z");
  const LinkRecord* old = LINK_FindLink(a, s, kRuled);
  ASSERT_NE(old, nullptr);
  // Copied as a number, because the record belongs to the link that is about to be replaced.
  const std::int16_t id = old->linkId;
  FeatureTreeReplaceInputWith(a, s, {x, y, z});
  // X steps into A's place and the other picked curves go to the end, all under A's link id, so
  // [A, B] becomes [X, B, Y, Z].
  EXPECT_EQ(SourcesOf(s, kRuled), (std::vector<EntData*>{x, b, y, z}));
  for (EntData* e : {x, y, z}) {
    const LinkRecord* r = LINK_FindLink(e, s, kRuled);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->linkId, id);
  }
  EXPECT_GT(s->builds, 0);
  DoUndoCommand(1);
  EXPECT_EQ(SourcesOf(s, kRuled), (std::vector<EntData*>{a, b}));

  const std::int16_t groups = undo_.CountUndoGroups();
  // B is already an input, so there is nothing to put in A's place. A must stay, and the undo
  // group opened for the attempt must not survive.
  FeatureTreeReplaceInputWith(a, s, {b});
  EXPECT_EQ(undo_.CountUndoGroups(), groups) << "only inputs already there: nothing kept";
  EXPECT_EQ(SourcesOf(s, kRuled), (std::vector<EntData*>{a, b}));
}

TEST_F(FeatureTreeInputTest, ACurveInsertedBesideTheFirstOfANetDirectionAsksWhereItGoes) {
  // Beside the first curve of a direction the new one can go on either side, so the user is asked:
  // accepting puts it before that curve, declining after it. With next 0, U1 becomes the second or
  // stays the first of three u curves; with next 2 the same happens to V1, and only the v count
  // grows.
  const struct Case {
    int next;    // 0 the first u curve, 2 the first v curve
    int answer;  // 1 accepted
    std::vector<int> order;  // of the five curves, 4 the new one
    int u, v;
  } cases[] = {
      {0, 1, {4, 0, 1, 2, 3}, 3, 2},
      {0, 0, {0, 4, 1, 2, 3}, 3, 2},
      {2, 1, {0, 1, 4, 2, 3}, 2, 3},
      {2, 0, {0, 1, 2, 4, 3}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.next << "/" << c.answer);
    std::vector<EntData*> curves;
    // Each case builds a net of its own, so an insertion cannot carry over into the next case.
    for (const char* name : {"U1", "U2", "V1", "V2"}) curves.push_back(Line(name));
    CountingSurface* net = Surface(251, LINK_SURFACE_NET, curves);
    // The two options hold the number of u and v curves. The links are one flat list, so these
    // counts alone say where v begins: with 2 and 2 the third link is V1.
    net->Options[0] = 2;
    net->Options[1] = 2;
    // Made after the net, so it is not yet one of its inputs.
    curves.push_back(Line("New"));
    answer_ = c.answer;
    boxes_.clear();
    FeatureTreeInsertCurveWith(curves[static_cast<std::size_t>(c.next)], curves[4]);
    EXPECT_EQ(boxes_.size(), 1u);
    std::vector<EntData*> expected;
    for (int i : c.order) expected.push_back(curves[static_cast<std::size_t>(i)]);
    EXPECT_EQ(SourcesOf(net, LINK_SURFACE_NET), expected);
    EXPECT_EQ(net->Options[0], c.u);
    EXPECT_EQ(net->Options[1], c.v);
  }
}

TEST_F(FeatureTreeInputTest, RemovingAnInputKeepsTwoCurvesPerDirectionAndRebuildsTheSurface) {
  std::vector<EntData*> curves;
  for (const char* name : {"U1", "U2", "U3", "V1", "V2"}) curves.push_back(Line(name));
  CountingSurface* net = Surface(251, LINK_SURFACE_NET, curves);
  net->Options[0] = 3;
  net->Options[1] = 2;
  // Three u curves may lose one: the count drops to 2 and four links remain. It must drop along
  // with the link, or V1 would be read as a u curve.
  FeatureTreeRemoveInput(curves[2], net);
  EXPECT_EQ(net->Options[0], 2);
  EXPECT_EQ(SourcesOf(net, LINK_SURFACE_NET).size(), 4u);
  EXPECT_GT(net->builds, 0) << "the surface that lost its input rebuilds";
  // V2 is one of just two v curves, so the request is refused and both the count and the links
  // stay.
  FeatureTreeRemoveInput(curves[4], net);
  EXPECT_EQ(net->Options[1], 2) << "a direction keeps two curves";
  EXPECT_EQ(SourcesOf(net, LINK_SURFACE_NET).size(), 4u);

  std::vector<EntData*> sections{Line("S1"), Line("S2")};
  CountingSurface* skin = Surface(13, LINK_SURFACE_SKIN, sections);
  FeatureTreeRemoveInput(sections[0], skin);
  EXPECT_EQ(SourcesOf(skin, LINK_SURFACE_SKIN).size(), 2u) << "a skin keeps two sections";
}

TEST_F(FeatureTreeInputTest, ReplacingAllInputsNumbersThePickedCurvesInOrder) {
  LineClass* a = Line("A");
  LineClass* b = Line("B");
  CountingSurface* s = Surface(11, kRuled, {a, b});
  LineClass* x = Line("X");
  LineClass* y = Line("Y");
  // Picked against the order of creation, so the result shows that the picking order decides both
  // the sequence and the ids.
  FeatureTreeReplaceInputsWith(s, {y, x});
  EXPECT_EQ(SourcesOf(s, kRuled), (std::vector<EntData*>{y, x}));
  EXPECT_EQ(LINK_FindLink(y, s, kRuled)->linkId, 1);
  EXPECT_EQ(LINK_FindLink(x, s, kRuled)->linkId, 2);
  s->fails = true;
  // The new links are in place before the surface refuses to rebuild, so both earlier inputs must
  // come back in their order.
  FeatureTreeReplaceInputsWith(s, {a});
  EXPECT_EQ(SourcesOf(s, kRuled), (std::vector<EntData*>{y, x})) << "a surface that does not rebuild is taken back";
}

TEST_F(FeatureTreeInputTest, HolePositionsFollowThePointsThatPlaceThem) {
  auto* hole = new PlacedHole;
  hole->Header.SubType = 212;
  list_.Append(hole);
  EntData* first = Point(1);
  // Linked by hand: the hole has its placing point but no position list yet, so the command must
  // also produce the position for this first point.
  LINK_AddLink(first, hole, 124, 0, 2);
  EntData* second = Point(2);
  EntData* third = Point(3);
  // The first point already places the hole and is skipped; the others follow it in picked order.
  // Positions are read off the links, hence 1, 2, 3 and not 2, 1, 3.
  FeatureTreeAddHolePointsWith(hole, {second, first, third});
  EXPECT_EQ(Xs(hole), (std::vector<double>{1, 2, 3}));
  const std::int16_t groups = undo_.CountUndoGroups();
  FeatureTreeAddHolePointsWith(hole, {first});
  EXPECT_EQ(undo_.CountUndoGroups(), groups) << "a point already placing the hole adds nothing";
  EntData* fourth = Point(4);
  // The old link is removed and the new one added at the end, so 1, 2, 3 becomes 2, 3, 4 and not
  // 4, 2, 3.
  FeatureTreeMoveHolePointTo(first, fourth);
  EXPECT_EQ(Xs(hole), (std::vector<double>{2, 3, 4})) << "the new point is the last position";
  gHoleFails = true;
  // Positions and links are both changed before the rebuild fails, so both are checked: restoring
  // one alone would leave the hole out of step with its points.
  FeatureTreeMoveHolePointTo(second, first);
  EXPECT_EQ(Xs(hole), (std::vector<double>{2, 3, 4})) << "a hole that does not rebuild keeps its positions";
  EXPECT_EQ(SourcesOf(hole, 124), (std::vector<EntData*>{second, third, fourth}));
  gHoleFails = false;

  std::vector<EntData*> many;
  // The hole has three positions already, so a full set of further points goes over the limit by
  // three. The whole pick is refused, not cut down to what would fit.
  for (int i = 0; i < kMostHolePositions; ++i) many.push_back(Point(10 + i));
  boxes_.clear();
  FeatureTreeAddHolePointsWith(hole, many);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(Xs(hole), (std::vector<double>{2, 3, 4})) << "refused: the hole is unchanged";
}

TEST_F(FeatureTreeInputTest, ARecordWithoutAPlaceIsNotInserted) {
  LineClass* a = Line("A");
  LineClass* b = Line("B");
  CountingSurface* skin = Surface(13, LINK_SURFACE_SKIN, {a, b});
  LineClass* x = Line("X");
  // With 2 as the last argument the record goes ahead of the named section, which works for B
  // below but not for A, since A is the first.
  EXPECT_FALSE(InsertSourceRecord(skin, LINK_SURFACE_SKIN, a, x, 2)) << "nothing before the first section";
  EXPECT_FALSE(InsertSourceRecord(skin, LINK_SURFACE_SKIN, x, a, 0)) << "not a section";
  EXPECT_EQ(SourcesOf(skin, LINK_SURFACE_SKIN), (std::vector<EntData*>{a, b}));
  // A refused insertion must not leave the curve half linked: its own link list stays empty too.
  EXPECT_EQ(x->Links, nullptr);
  EXPECT_TRUE(InsertSourceRecord(skin, LINK_SURFACE_SKIN, b, x, 2));
  EXPECT_EQ(SourcesOf(skin, LINK_SURFACE_SKIN), (std::vector<EntData*>{a, x, b}));
}

}  // namespace
