// Symbols: where an instance shows its definition's members, its box, moves,
// copies, names, its record and undo snapshot, and damaged member cycles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/UndoRecorder.h"
#include "drafting/SymbolClass.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"
#include "testing/symbol_chain.h"

namespace {

// Lets a unique_ptr own a C stream, so a temporary file is closed on every way out of a test, also
// when a failed ASSERT returns early. What std::tmpfile opens is removed from disk when it is
// closed.
struct SymbolClassFileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using SymbolClassFilePtr = std::unique_ptr<std::FILE, SymbolClassFileCloser>;

// Compares by distance, so small errors in x, y and z add up against one limit of 1e-9. A NaN
// coordinate makes the comparison false, and the expectation fails instead of passing unnoticed.
bool Near(const Pt3D& a, const Pt3D& b) { return (a - b).Length() < 1e-9; }

Pt3D Through(const Xform3D& xform, const Pt3D& p) {
  Pt3D out;
  Xform3D::TransformPoint(&out, p, xform);
  return out;
}

// Gives each test its own entity list and context by pointing the two globals at members of the
// fixture. Entities are made with plain new and handed to list_, which TearDown empties, so a test
// deletes only what it never appended, such as a copy.
class SymbolClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedList_ = gEntList;
    savedContext_ = globals;
    gEntList = &list_;
    globals = &context_;
  }
  // The list is emptied while the globals still point at this fixture, so whatever an entity's
  // removal reaches through them belongs to this test. Putting the old pointers back first would
  // mix the two lists.
  void TearDown() override {
    list_.DeleteAll();
    gEntList = savedList_;
    globals = savedContext_;
  }

  // Nothing is appended here, unlike in Member and Instance: a definition made by NewDefinition is
  // already found by CountDefinitions and FindCurrentDefinitionByName. Appending it again would
  // list it twice.
  SymbolClass* Definition(const Pt3D& base, const char* name = "Valve") {
    SymbolClass* d = nullptr;
    EXPECT_TRUE(SymbolClass::NewDefinition(&d, base, name));
    return d;
  }
  // A member with two points (a segment), listed and linked.
  EntData* Member(SymbolClass* definition, const Pt3D& a, const Pt3D& b) {
    auto* m = new EntData;
    m->Header.SetKind(EntKind::kLine);
    const Pt3D ends[2] = {a, b};
    m->AssignPoints(ends, 2);
    list_.Append(m);
    // The member comes first and the definition second. Tests that nest an instance inside a
    // definition make the same call with the same order; that link, not the list, is what makes an
    // entity a member.
    LINK_AddLink(m, definition, LINK_SYMBOL, 0, 3);
    return m;
  }
  // One point places the instance, two points also give its x direction. The result may be null,
  // in which case nothing is listed, so callers that go on to use it check it first.
  SymbolClass* Instance(SymbolClass* definition, std::vector<Pt3D> points, std::uint8_t mirror = 0,
                        Pt3D scale = {1, 1, 1}, Pt3D rotation = {}) {
    SymbolClass* i =
        SymbolClass::NewInstance(definition, static_cast<int>(points.size()), points.data(), mirror, scale, rotation);
    if (i) list_.Append(i);
    return i;
  }
  // Starts from an inside-out box, so the first real point replaces both corners. If GetExtents
  // adds nothing, the minimum comes back as kExtentsUnset, which the test of an instance without a
  // definition relies on. The maximum goes to last_max_ and must be read before the next call.
  Pt3D BoxMin(SymbolClass* s) {
    Pt3D mn{kExtentsUnset, kExtentsUnset, kExtentsUnset}, mx{-kExtentsUnset, -kExtentsUnset, -kExtentsUnset};
    s->GetExtents(2, &mn, &mx);
    last_max_ = mx;
    return mn;
  }

  EntListClass list_;
  AppContext context_;
  EntListClass* savedList_ = nullptr;
  AppContext* savedContext_ = nullptr;
  Pt3D last_max_;
};

TEST_F(SymbolClassTest, InstancesShowMembersWhereTheirTransformPutsThem) {
  const Pt3D base{1, 1, 0};
  const Pt3D m{3, 2, 0};  // m - base = (2, 1, 0)
  // Expected points follow from m - base = (2, 1, 0): scale, then mirror, then turn, then move to
  // the first point. Scale 2 gives (4, 2), a quarter turn (-2, 4), and the move to (10, 5) gives
  // (8, 9). In the mirror-and-turn row, (2, 1) becomes (-2, 1), then (-1, -2), hence (9, 3);
  // turning first would give (11, 7).
  struct Case {
    const char* what;
    std::vector<Pt3D> points;
    std::uint8_t mirror;
    Pt3D scale;
    double turn;
    Pt3D shown;
  } cases[] = {
      {"moved only", {{10, 5, 0}}, 0, {1, 1, 1}, 0, {12, 6, 0}},
      {"scale 2, turned 90", {{10, 5, 0}}, 0, {2, 2, 2}, 90, {8, 9, 0}},
      {"mirror 1: half round y", {{10, 5, 0}}, 1, {1, 1, 1}, 0, {8, 6, 0}},
      {"mirror 2: half round x", {{10, 5, 0}}, 2, {1, 1, 1}, 0, {12, 4, 0}},
      {"mirror 3 as mirror 2", {{10, 5, 0}}, 3, {1, 1, 1}, 0, {12, 4, 0}},
      {"mirror 1 before the turn", {{10, 5, 0}}, 1, {1, 1, 1}, 90, {9, 3, 0}},
      {"two points: x towards the second", {{0, 0, 0}, {0, 5, 0}}, 0, {1, 1, 1}, 0, {-1, 2, 0}},
      {"two points keep the scale", {{0, 0, 0}, {-4, 0, 0}}, 0, {3, 3, 3}, 0, {-6, -3, 0}},
  };
  SymbolClass* d = Definition(base);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SymbolClass* i = Instance(d, c.points, c.mirror, c.scale, {0, 0, c.turn});
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(Near(Through(i->Data.Xform, m), c.shown));
    EXPECT_TRUE(Near(Through(i->Data.InverseXform, c.shown), m)) << "the inverse goes back";
    // The base point is subtracted before scale, mirror and turn act, so it is at the origin for
    // all of them and ends on the first point whatever they are.
    EXPECT_TRUE(Near(Through(i->Data.Xform, base), c.points[0])) << "the base point lands on the first point";
  }
}

TEST_F(SymbolClassTest, MovingATwoPointInstanceByItsFirstPointMovesBoth) {
  SymbolClass* d = Definition({0, 0, 0});
  // The first point carries the second along, the second moves alone, and with both referenced
  // each still moves once: (5, 0) goes to (8, 1), not to (11, 2).
  struct Case {
    const char* what;
    std::vector<std::int32_t> refs;
    Pt3D first, second;
  } cases[] = {
      {"first point only", {0}, {3, 1, 0}, {8, 1, 0}},
      {"second point only", {1}, {0, 0, 0}, {8, 1, 0}},
      {"both", {0, 1}, {3, 1, 0}, {8, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SymbolClass* i = Instance(d, {{0, 0, 0}, {5, 0, 0}});
    i->SetPointRefs(static_cast<int>(c.refs.size()), c.refs.data(), 1);
    XformRequest move;
    move.mode = kXformReferencedPoints;
    move.xform.Translate(3, 1, 0);
    i->Transform(move);
    EXPECT_TRUE(Near(i->Pts[0], c.first));
    EXPECT_TRUE(Near(i->Pts[1], c.second));
    // The definition's base point is the origin, so the transform must send the origin to the
    // first point. This fails if Transform changes the points without working the transform out
    // again.
    EXPECT_TRUE(Near(Through(i->Data.Xform, Pt3D{}), c.first)) << "the transform follows the points";
  }
}

// A rotation applied to a one-point instance (the Rotate tool) turns what
// it shows about the pivot, as it would turn the members themselves.
TEST_F(SymbolClassTest, TurningAOnePointInstanceTurnsWhatItShows) {
  SymbolClass* d = Definition({0, 0, 0});
  // The member point (1, 1) is first shown at (5, 1). A quarter turn about the origin takes that
  // to (-1, 5) and the insertion point to (0, 4). Moving the insertion point alone would show the
  // member at (1, 5), so the instance's own rotation has to change too.
  struct Case {
    const char* what;
    double degrees;
    Pt3D pivot, insertion, shown;
  } cases[] = {
      {"quarter turn about the origin", 90, {0, 0, 0}, {0, 4, 0}, {-1, 5, 0}},
      {"half turn about a pivot", 180, {1, 0, 0}, {-2, 0, 0}, {-3, -1, 0}},
      {"a turn and back", 0, {0, 0, 0}, {4, 0, 0}, {5, 1, 0}},
  };
  const Pt3D m{1, 1, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SymbolClass* i = Instance(d, {{4, 0, 0}}, 0, {1, 1, 1}, {0, 0, 0});
    XformRequest turn;
    Xform3DRotation(c.pivot, {0, 0, 1}, c.degrees, &turn.xform);
    i->Transform(turn);
    EXPECT_TRUE(Near(i->Pts[0], c.insertion));
    EXPECT_TRUE(Near(Through(i->Data.Xform, m), c.shown));
  }
}

TEST_F(SymbolClassTest, TheBoxComesFromLiveMembersOrElseTheFirstPoint) {
  SymbolClass* d = Definition({0, 0, 0});
  EntData* a = Member(d, {0, 0, 0}, {1, 1, 0});
  EntData* b = Member(d, {4, 0, 0}, {5, 3, 0});
  auto* unset = new EntData;  // no points: no box of its own, passed over
  unset->Header.SetKind(EntKind::kLine);
  ASSERT_TRUE(list_.Append(unset));
  LINK_AddLink(unset, d, LINK_SYMBOL, 0, 3);
  SymbolClass* i = Instance(d, {{10, 10, 0}});

  EXPECT_TRUE(Near(BoxMin(d), {0, 0, 0}));
  EXPECT_TRUE(Near(last_max_, {5, 3, 0}));
  EXPECT_TRUE(Near(BoxMin(i), {10, 10, 0}));
  EXPECT_TRUE(Near(last_max_, {15, 13, 0})) << "the members' box moved by the instance";

  // Deleting only marks the member: it stays listed and linked, and the box has to pass it over by
  // its flag. What is left is a's segment, (0, 0) to (1, 1), shown at (10, 10) to (11, 11).
  b->Header.SetDeleted(2);
  EXPECT_TRUE(Near(BoxMin(i), {10, 10, 0}));
  EXPECT_TRUE(Near(last_max_, {11, 11, 0})) << "a deleted member no longer counts";

  // The member without points is still live at this stage, so falling back to the base or
  // insertion point depends on no member giving a box, not on there being no members.
  a->Header.SetDeleted(2);
  EXPECT_TRUE(Near(BoxMin(d), {0, 0, 0}));
  EXPECT_TRUE(Near(last_max_, {0, 0, 0})) << "the base point stands for the definition";
  EXPECT_TRUE(Near(BoxMin(i), {10, 10, 0}));
  EXPECT_TRUE(Near(last_max_, {10, 10, 0})) << "the insertion point stands for the instance";

  SymbolClass* orphan = SymbolClass::NewInstance(nullptr, 1, &i->Pts[0], 0, {1, 1, 1}, {});
  list_.Append(orphan);
  // An exact comparison is right here, because the value BoxMin started with must come back
  // untouched.
  EXPECT_EQ(BoxMin(orphan).x, kExtentsUnset) << "an instance without definition leaves the box alone";
  EXPECT_TRUE(IsIdentityXform(orphan->Data.Xform));
}

// An import makes its instances on their planes: regenerated, each shows
// what one made on the work plane and turned onto that plane shows.
TEST_F(SymbolClassTest, AnInstanceMadeOnItsPlaneMatchesOneTurnedOntoIt) {
  SymbolClass* d = Definition({1, 2, 0});
  Member(d, {0, 0, 0}, {3, 1, 0});
  // Makes (0, r, r) a unit vector, so the third plane is tilted without adding a scale of its own.
  // The second plane has its y axis reversed, which turns its normal to point down.
  const double r = std::sqrt(0.5);
  const std::pair<Pt3D, Pt3D> planes[] = {{{1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, -1, 0}}, {{0, r, r}, {-1, 0, 0}}};
  for (const auto& [x, y] : planes) {
    // The scales differ in x and y, so scaling before the 30 degree turn is not the same as
    // scaling after it. With equal scales a wrong order of the two would go unnoticed.
    const Pt3D at{5, -2, 3}, scale{2, 3, 1}, turn{0, 0, 30};
    SymbolClass* turned = Instance(d, {at}, 0, scale, turn);
    turned->Data.XAxis = x;
    turned->Data.YAxis = y;
    // Setting the axes changes only the stored data; the transforms, their inverse and the box
    // follow when the instance is regenerated.
    turned->Regenerate();
    SymbolClass* made = SymbolClass::NewInstanceOnPlane(d, at, scale, turn, x, y);
    ASSERT_NE(made, nullptr);
    list_.Append(made);
    made->Regenerate();
    for (const auto& [a, b] : {std::pair{&made->Data.Xform, &turned->Data.Xform},
                               std::pair{&made->Data.InverseXform, &turned->Data.InverseXform}}) {
      // Comparing bytes is stricter than comparing values: it tells 0.0 from -0.0 and allows no
      // rounding difference, so both ways of making an instance must do the same arithmetic in the
      // same order. The type is stored outside m and is compared on its own.
      EXPECT_EQ(std::memcmp(a->m, b->m, sizeof a->m), 0) << "the same transform to the bit";
      EXPECT_EQ(a->GetType(), b->GetType());
    }
    EXPECT_TRUE(Near(made->Extents->Min, turned->Extents->Min) && Near(made->Extents->Max, turned->Extents->Max));
  }
}

// A placement batch works each definition's member boxes out once: the
// instances placed in it get the boxes they get outside it, nested ones too,
// and what it kept holds for it only.
TEST_F(SymbolClassTest, APlacementBatchKeepsTheMembersBoxesForItselfOnly) {
  SymbolClass* inner = Definition({0, 0, 0}, "Bolt");
  Member(inner, {0, 0, 0}, {1, 2, 0});
  SymbolClass* d = Definition({0, 0, 0});
  Member(d, {0, 0, 0}, {1, 1, 0});
  EntData* wide = Member(d, {4, 0, 0}, {5, 3, 0});
  // The nested instance shows the bolt's line from (-2, 0) to (-1, 2). With the two lines of d the
  // members' box is (-2, 0) to (5, 3), so an instance at (10, 10) gets (8, 10) to (15, 13).
  LINK_AddLink(Instance(inner, {{-2, 0, 0}}), d, LINK_SYMBOL, 0, 3);
  // make_pair takes last_max_ by reference and copies it only once both arguments have been
  // evaluated, so the pair holds the maximum that this very BoxMin call has set.
  const auto box = [&](SymbolClass* s) { return std::make_pair(BoxMin(s), last_max_); };
  const std::pair<Pt3D, Pt3D> outside = box(Instance(d, {{10, 10, 0}}));
  EXPECT_TRUE(Near(outside.first, {8, 10, 0}));
  EXPECT_TRUE(Near(outside.second, {15, 13, 0}));
  {
    // The batch lasts as long as this object, up to the closing brace. It needs a name: an unnamed
    // temporary would end at the semicolon, before the first instance is placed.
    const SymbolPlacementBatch placements;
    for (int k = 0; k < 3; ++k) {
      const std::pair<Pt3D, Pt3D> placed = box(Instance(d, {{10, 10, 0}}));
      EXPECT_TRUE(Near(placed.first, outside.first) && Near(placed.second, outside.second)) << k;
    }
  }
  wide->Header.SetDeleted(2);
  const std::pair<Pt3D, Pt3D> after = box(Instance(d, {{10, 10, 0}}));
  // Without the wide line, 11 comes from d's remaining line and 12 from the nested bolt. A box
  // kept from the ended batch would still give (15, 13).
  EXPECT_TRUE(Near(after.second, {11, 12, 0})) << "a member deleted after the batch no longer counts";
  {
    const SymbolPlacementBatch again;
    EXPECT_TRUE(Near(box(Instance(d, {{10, 10, 0}})).second, {11, 12, 0})) << "a new batch works them out anew";
  }
}

// Definitions nest as deep as a file makes them: the box of a chain 100,000
// deep takes in every level (the deepest line lies highest), however it is
// asked, also inside a placement batch.
TEST_F(SymbolClassTest, AChainAsDeepAsAFileMakesIsBoxedWhole) {
  // At this depth a walk that called itself once a level would need 100,000 nested calls, more
  // than an ordinary stack can be counted on to hold.
  constexpr int kLevels = 100000;
  const zoltest::SymbolChain chain = zoltest::MakeSymbolChain(kLevels, 3, 0.001, {10, 0, 0});
  ASSERT_NE(chain.top->Extents, nullptr);
  EXPECT_TRUE(Near(chain.top->Extents->Min, {10, 0, 0}));
  EXPECT_NEAR(chain.top->Extents->Max.x, 13, 1e-9);
  // Each level lifts its line by 0.001, so the deepest of 100,000 lies at 99.999. The tolerance is
  // wider than for x because 0.001 has no exact binary form and the error adds up along the chain.
  EXPECT_NEAR(chain.top->Extents->Max.y, 0.001 * (kLevels - 1), 1e-6);
  {
    const SymbolPlacementBatch placements;
    EXPECT_NEAR(BoxMin(chain.definitions[kLevels / 2]).y, 0, 1e-9);
    // The definition at index 50,000 holds the lines from there down, 50,000 of them, the last one
    // 49,999 steps up: 49.999.
    EXPECT_NEAR(last_max_.y, 0.001 * (kLevels / 2 - 1), 1e-6) << "a definition halfway down holds the rest";
  }
  // BoxMin cannot be used here, since it passes a fixed first argument to GetExtents and this
  // check needs another. Only the height of the box is compared.
  Pt3D mn{kExtentsUnset, kExtentsUnset, kExtentsUnset}, mx{-kExtentsUnset, -kExtentsUnset, -kExtentsUnset};
  chain.top->GetExtents(4, &mn, &mx);
  EXPECT_NEAR(mx.y - mn.y, 0.001 * (kLevels - 1), 1e-6) << "as the screen box asks, members asked otherwise";
}

// A change at the bottom of such a chain marks every level above it out of
// date; one regeneration run rebuilds them, sources first, and the box of
// the instance in the drawing follows the change.
TEST_F(SymbolClassTest, AChangeAtTheBottomOfADeepChainIsRebuiltUpToTheTop) {
  constexpr int kLevels = 100000;
  const zoltest::SymbolChain chain = zoltest::MakeSymbolChain(kLevels, 3, 0.001, {10, 0, 0});
  EntData* deepest = chain.lines.back();
  // The point is written directly, which tells no one. LINK_MarkOutOfDate has to follow, or the
  // regeneration run would find nothing to rebuild in the levels above.
  deepest->Pts[1].x = 8;
  EXPECT_TRUE(LINK_MarkOutOfDate(0, deepest));
  EXPECT_EQ(chain.top->Header.OutOfDate, 1);
  EXPECT_EQ(chain.definitions[kLevels / 2]->Header.OutOfDate, 1);
  EXPECT_TRUE(RegenerateOutOfDate(true));
  EXPECT_EQ(chain.top->Header.OutOfDate, 0);
  EXPECT_NEAR(chain.top->Extents->Max.x, 18, 1e-9) << "the deepest line, now longer";
  EXPECT_NEAR(chain.top->Extents->Max.y, 0.001 * (kLevels - 1), 1e-6);
  // A definition's box is in its own coordinates, so it ends at 8, while the instance placed at x
  // 10 ends at 18.
  EXPECT_NEAR(chain.definitions[1]->Extents->Max.x, 8, 1e-9);
}

// A definition placed many times holds a link to each instance: its members
// are found among them as they come and go, in link order, deleted ones
// left out.
TEST_F(SymbolClassTest, ADefinitionPlacedManyTimesFindsItsMembersAsTheyComeAndGo) {
  SymbolClass* d = Definition({0, 0, 0});
  EntData* first = Member(d, {0, 0, 0}, {1, 0, 0});
  // These instances put 50 links between those of the first and second member, so Members has to
  // pick its entries out of a long mixed list and still keep the order in which they were linked.
  for (int i = 0; i < 50; ++i) Instance(d, {{static_cast<double>(i), 0, 0}});
  EntData* second = Member(d, {0, 0, 0}, {0, 1, 0});
  using Members = std::vector<EntData*>;
  EXPECT_EQ(d->Members(), (Members{first, second}));
  for (int i = 0; i < 10; ++i) Instance(d, {{0, static_cast<double>(i), 0}});
  EntData* third = Member(d, {0, 0, 0}, {1, 1, 0});
  EXPECT_EQ(d->Members(), (Members{first, second, third}));
  // Unlinking and deleting both take a member out of the result, but differently: second loses its
  // link and stays a live entity of the list, third keeps its link and is only marked deleted.
  LINK_Unlink(second, d);
  EXPECT_EQ(d->Members(), (Members{first, third}));
  third->Header.SetDeleted(2);
  EXPECT_EQ(d->Members(), (Members{first}));
  EntData* fourth = Member(d, {0, 0, 0}, {2, 2, 0});
  EXPECT_EQ(d->Members(), (Members{first, fourth}));
  // 50 instances and 10 more. The members are linked to the same definition but are not counted.
  EXPECT_EQ(SymbolClass::CountInstances(d), 60);
}

TEST_F(SymbolClassTest, OnlyInstancesWithADefinitionCopy) {
  SymbolClass* d = Definition({1, 0, 0});
  SymbolClass* i = Instance(d, {{2, 0, 0}});
  Xform3D shift;
  shift.Translate(0, 4, 0);

  // The copy is not in the list, so the test owns it. It is linked to the definition already,
  // which is why the count is 2 before anyone lists it.
  std::unique_ptr<EntData> copy(i->Copy(shift));
  auto* c = dynamic_cast<SymbolClass*>(copy.get());
  ASSERT_NE(c, nullptr);
  SymbolClass* linked = nullptr;
  ASSERT_TRUE(c->GetDefinition(&linked));
  EXPECT_EQ(linked, d);
  EXPECT_EQ(SymbolClass::CountInstances(d), 2);
  EXPECT_TRUE(Near(c->Pts[0], {2, 4, 0}));
  // The instance puts the base point (1, 0) at (2, 0), and the shift then lifts it to (2, 4). It
  // must agree with the copied insertion point checked above.
  EXPECT_TRUE(Near(Through(c->Data.Xform, {1, 0, 0}), {2, 4, 0})) << "old transform, then the given one";
  EXPECT_NE(c->Header.EntityId, i->Header.EntityId);
  copy.reset();
  EXPECT_EQ(SymbolClass::CountInstances(d), 1) << "a dropped copy takes its link along";

  // The result is put in a unique_ptr before the comparison, so a copy returned against
  // expectation is freed and not leaked.
  EXPECT_EQ(std::unique_ptr<EntData>(d->Copy(shift)), nullptr) << "definitions are never copied";
  SymbolClass* orphan = SymbolClass::NewInstance(nullptr, 1, &i->Pts[0], 0, {1, 1, 1}, {});
  list_.Append(orphan);
  EXPECT_EQ(std::unique_ptr<EntData>(orphan->Copy(shift)), nullptr);
  EntListClass* clipboard = context_.Clipboard;
  // gEntList points at list_, so this makes the current list the clipboard. The former pointer
  // goes back as soon as the check is done.
  context_.Clipboard = &list_;
  EXPECT_EQ(std::unique_ptr<EntData>(i->Copy(shift)), nullptr) << "nothing is copied into the clipboard";
  context_.Clipboard = clipboard;
}

TEST_F(SymbolClassTest, NamesGoIntoTheCallersBuffer) {
  SymbolClass* valve = Definition({0, 0, 0}, "Valve");
  SymbolClass* pump = Definition({0, 0, 0}, "Pump");
  SymbolClass* a = Instance(valve, {{0, 0, 0}});
  SymbolClass* b = Instance(pump, {{0, 0, 0}});
  // The ids are set by hand because the longer form of the name ends in the id, and the expected
  // strings need known numbers.
  a->Header.EntityId = 17;
  b->Header.EntityId = 4;
  char first[32], second[32], small[5];
  a->GetDefaultName(first, sizeof first, 1);
  b->GetDefaultName(second, sizeof second, 0);
  EXPECT_STREQ(first, "Valve_17");
  EXPECT_STREQ(second, "Pump") << "each name in its own buffer";
  // A five-byte buffer leaves room for four letters and the terminator, so the name is cut and not
  // written past the end.
  EXPECT_STREQ(a->GetDefaultName(small, sizeof small, 1), "Valv");
  // Without a buffer the name is kept somewhere the symbol provides. One buffer shared by all
  // symbols would make this pointer read "Pump_4" after the next call.
  const char* kept = a->GetDefaultName(nullptr, 0, 1);
  b->GetDefaultName(nullptr, 0, 1);
  EXPECT_STREQ(kept, "Valve_17") << "another symbol's name does not overwrite it";

  std::string name, count;
  for (int n = 0; n < 2; ++n) Instance(valve, {{0, 0, 0}});
  ASSERT_TRUE(SymbolClass::DescribeDefinition(0, &name, &count));
  EXPECT_EQ(name, "Valve");
  // The two instances just made and a give 3. The two trailing spaces are part of the returned
  // string.
  EXPECT_EQ(count, "3  ");
  EXPECT_FALSE(SymbolClass::DescribeDefinition(2, &name, &count));
  EXPECT_EQ(FindCurrentDefinitionByName("Pump"), pump);
  EXPECT_EQ(FindCurrentDefinitionByName("Pum"), nullptr);
}

TEST_F(SymbolClassTest, TheCurrentDefinitionCountsLiveDefinitionsInListOrder) {
  SymbolClass* first = Definition({0, 0, 0}, "A");
  SymbolClass* second = Definition({0, 0, 0}, "B");
  SymbolClass* third = Definition({0, 0, 0}, "C");
  Instance(first, {{0, 0, 0}});
  second->Header.SetDeleted(2);
  EXPECT_EQ(SymbolClass::CountDefinitions(), 2);
  // With B deleted the live definitions are A and C, so index 1 means C and index 2 is past the
  // end. A failed lookup also clears the caller's pointer, so an earlier result cannot be taken
  // for the current one.
  SymbolClass::SetDefinitionIndex(1);
  SymbolClass* current = nullptr;
  ASSERT_TRUE(SymbolClass::GetDefinitionAt(&current));
  EXPECT_EQ(current, third) << "the deleted one is not counted";
  SymbolClass::SetDefinitionIndex(2);
  EXPECT_FALSE(SymbolClass::GetDefinitionAt(&current));
  EXPECT_EQ(current, nullptr);
  SymbolClass::SetDefinitionIndex(0);
}

TEST_F(SymbolClassTest, TheRecordRoundTripsAndOtherVersionsAreSkippedByLength) {
  struct Case {
    const char* what;
    short mode;
  } cases[] = {{"binary", kModelStreamBinary}, {"text", kModelStreamText}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SymbolClass* d = Definition({1, 2, 0});
    SymbolClass* written = Instance(d, {{4, 4, 0}}, 2, {2, 3, 4}, {0, 0, 30});
    written->Data.XAxis = {0, 1, 0};
    written->Data.YAxis = {-1, 0, 0};
    // The axes were written straight into the data, so the transform has to be worked out again
    // before saving; otherwise the comparison with the transform of the symbol read back would use
    // an outdated one.
    written->UpdateTransform();
    SymbolClassFilePtr f(std::tmpfile());
    ModelTextResetLevel();
    ASSERT_EQ(written->SaveData(f.get(), c.mode, 10), kEntKeep);
    // A marker right behind the record. Reading it back whole shows that LoadData took exactly the
    // bytes SaveData wrote, neither stopping short nor running into what follows.
    std::fputs("AFTER\n", f.get());
    std::rewind(f.get());
    ModelTextResetLevel();
    SymbolClass read;
    // The subtype has to be in place before loading: the same LoadData gives an instance its
    // transform and leaves a definition with the identity.
    read.Header.SetSubType(SymbolSubtype::kInstance);
    ASSERT_EQ(read.LoadData(f.get(), c.mode), kEntKeep);
    EXPECT_TRUE(Near(read.Data.ScaleVector, {2, 3, 4}));
    EXPECT_EQ(read.GetRotation(), 30);
    EXPECT_TRUE(Near(read.Data.XAxis, {0, 1, 0}));
    EXPECT_TRUE(Near(read.Data.YAxis, {-1, 0, 0}));
    EXPECT_TRUE(Near(Through(read.Data.Xform, {2, 2, 0}), Through(written->Data.Xform, {2, 2, 0})));
    // The symbol read back is linked to no definition, so this name can only have come from the
    // record.
    EXPECT_STREQ(read.SymbolName(), "Valve");
    EXPECT_EQ(read.Data.MirrorCode, 2);
    char after[8] = {};
    ASSERT_NE(std::fgets(after, sizeof after, f.get()), nullptr);
    EXPECT_STREQ(after, "AFTER\n");
  }

  // A definition read back is owned and untransformed.
  SymbolClass* d = Definition({0, 0, 0});
  // Gives the definition a transform other than the identity before it is saved, so the check
  // below shows that loading does not hand it on.
  d->Data.Xform.Translate(5, 0, 0);
  SymbolClassFilePtr f(std::tmpfile());
  d->SaveData(f.get(), kModelStreamBinary, 10);
  std::rewind(f.get());
  SymbolClass read;
  read.Header.SetSubType(SymbolSubtype::kDefinition);
  ASSERT_EQ(read.LoadData(f.get(), kModelStreamBinary), kEntKeep);
  EXPECT_TRUE(IsIdentityXform(read.Data.Xform));
  EXPECT_EQ(read.Header.Member, 1);
}

// The binary record with its version changed, and with a name of 80
// letters and no terminator.
std::vector<unsigned char> RecordBytes(SymbolClass& s) {
  // The record is the only thing in the file, so the position after writing is its size.
  // std::tmpfile opens in binary mode, which makes that position a true count of bytes.
  SymbolClassFilePtr f(std::tmpfile());
  s.SaveData(f.get(), kModelStreamBinary, 10);
  const long size = std::ftell(f.get());
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  std::rewind(f.get());
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f.get()), bytes.size());
  return bytes;
}

TEST_F(SymbolClassTest, DamagedRecordsAreSkippedOrCutToTheirBlock) {
  SymbolClass* d = Definition({0, 0, 0});
  std::vector<unsigned char> bytes = RecordBytes(*d);
  // Length field (4 bytes), then the big-endian version.
  constexpr std::size_t kVersionAt = 4;
  // Only the version changes. The length in front of it stays true, and that is what lets LoadData
  // step over a record whose contents it does not read.
  bytes[kVersionAt + 1] = 2;
  SymbolClassFilePtr f(std::tmpfile());
  std::fwrite(bytes.data(), 1, bytes.size(), f.get());
  std::fputs("AFTER", f.get());
  std::rewind(f.get());
  SymbolClass read;
  EXPECT_EQ(read.LoadData(f.get(), kModelStreamBinary), kEntSkip);
  char after[8] = {};
  ASSERT_NE(std::fgets(after, sizeof after, f.get()), nullptr);
  EXPECT_STREQ(after, "AFTER") << "the record is passed over by its length";

  // 80 letters without a terminator: the name ends inside its block.
  const std::vector<unsigned char> plain = RecordBytes(*d);
  std::vector<unsigned char> named = plain;
  // The name block is followed by one last byte of the record, so its start is counted back from
  // the end: the size less 1 less kNameSize.
  const std::size_t nameAt = plain.size() - 1 - SymbolClass::kNameSize;
  for (int k = 0; k < SymbolClass::kNameSize; ++k) named[nameAt + static_cast<std::size_t>(k)] = 'x';
  SymbolClassFilePtr g(std::tmpfile());
  std::fwrite(named.data(), 1, named.size(), g.get());
  std::rewind(g.get());
  SymbolClass longName;
  ASSERT_EQ(longName.LoadData(g.get(), kModelStreamBinary), kEntKeep);
  // The last place in the block goes to the terminator, so of 80 letters 79 remain.
  EXPECT_EQ(std::strlen(longName.SymbolName()), static_cast<std::size_t>(SymbolClass::kNameSize - 1));
  EXPECT_EQ(read.LoadData(nullptr, kEntLoadNothingMode), kEntSkip);
}

// Keeps what each symbol's undo snapshot hands over.
class SnapshotRecorder : public UndoRecorder {
 public:
  bool RecordPoints(EntData*) override { return ++points, true; }
  bool RecordChange(EntData*) override { return true; }
  bool RecordCreate(EntData*, int) override { return true; }
  bool RecordFlag(EntData*, int) override { return true; }
  bool RecordLinks(EntData*) override { return true; }
  bool RecordCustom(EntData*, const void* data, int length, UndoRestoreFn r, UndoReleaseFn f,
                    UndoCaptureFn c) override {
    // Copies the bytes, so the kept block no longer depends on the memory behind data once this
    // call has returned.
    blocks.emplace_back(static_cast<const char*>(data), static_cast<const char*>(data) + length);
    restore = r;
    release = f;
    capture = c;
    return true;
  }
  void ClearAll() override {}
  std::vector<std::vector<char>> blocks;
  UndoRestoreFn restore = nullptr;
  UndoReleaseFn release = nullptr;
  UndoCaptureFn capture = nullptr;
  int points = 0;
};

TEST_F(SymbolClassTest, EachUndoSnapshotOwnsItsBlock) {
  SnapshotRecorder recorder;
  // The fixture does not look after this global, so the test saves it here and puts it back at its
  // end, before recorder goes out of scope.
  UndoRecorder* saved = gUndoRecorder;
  gUndoRecorder = &recorder;
  SymbolClass* d = Definition({0, 0, 0});
  SymbolClass* a = Instance(d, {{0, 0, 0}}, 0, {2, 2, 2});
  SymbolClass* b = Instance(d, {{0, 0, 0}}, 0, {5, 5, 5});
  a->UndoAction(6, 0);
  EXPECT_EQ(recorder.points, 1) << "the points follow the block";
  ASSERT_NE(recorder.capture, nullptr);
  ASSERT_NE(recorder.release, nullptr);

  void* first = nullptr;
  void* second = nullptr;
  int length = 0;
  ASSERT_TRUE(recorder.capture(a, &first, &length));
  ASSERT_TRUE(recorder.capture(b, &second, &length));
  // Both captures are held at once on purpose. If they shared one block, the second would
  // overwrite the first, and restoring a would give it b's scale of 5 instead of 2.
  EXPECT_NE(first, second);
  a->SetScale(9);
  recorder.restore(a, first, length);
  EXPECT_EQ(a->GetScale(), 2) << "a's snapshot still holds a's block after b's was taken";
  recorder.restore(a, recorder.blocks[0].data(), static_cast<int>(recorder.blocks[0].size()));
  EXPECT_EQ(a->GetScale(), 2);
  // Captured blocks are given back through the release callback that came with them. The copy in
  // recorder.blocks belongs to its vector and must not go this way.
  recorder.release(first);
  recorder.release(second);

  EntData other;
  EXPECT_EQ(SymbolClass::RestoreSnapshot(&other, a->Data), 0) << "only a symbol takes the block back";
  a->UndoAction(16, 0);  // outside the codes: reported and ignored
  gUndoRecorder = saved;
}

// A damaged file: definitions that hold instances of themselves.
TEST_F(SymbolClassTest, MemberCyclesEndEveryWalk) {
  SymbolClass* outer = Definition({0, 0, 0}, "Outer");
  SymbolClass* inner = Definition({0, 0, 0}, "Inner");
  SymbolClass* leaf = Definition({0, 0, 0}, "Leaf");
  Member(outer, {0, 0, 0}, {1, 1, 0});
  Member(inner, {0, 0, 0}, {2, 2, 0});
  // outer holds an instance of inner, inner one of outer (the cycle); leaf
  // holds nothing.
  SymbolClass* innerInOuter = Instance(inner, {{5, 0, 0}});
  LINK_AddLink(innerInOuter, outer, LINK_SYMBOL, 0, 3);
  SymbolClass* outerInInner = Instance(outer, {{0, 5, 0}});
  LINK_AddLink(outerInInner, inner, LINK_SYMBOL, 0, 3);
  SymbolClass* self = Instance(leaf, {{0, 0, 0}});
  LINK_AddLink(self, leaf, LINK_SYMBOL, 0, 3);

  struct Case {
    const char* what;
    SymbolClass* definition;
    SymbolClass* target;
    bool contains;
  } cases[] = {
      {"itself", leaf, leaf, true},
      {"directly", outer, inner, true},
      {"through another", inner, outer, true},
      {"not at all", outer, leaf, false},
      {"not the other way", leaf, outer, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SymbolClass::DefinitionContains(c.definition, c.target), c.contains);
  }

  // inner's line ends at 100 + 5 + 2 = 107 in x. The instance of outer inside inner is not opened
  // again; its insertion point (0, 5) lands at (105, 5) and gives the height of 5.
  SymbolClass* placed = Instance(outer, {{100, 0, 0}});
  EXPECT_TRUE(Near(BoxMin(placed), {100, 0, 0}));
  // outer's line, inner's line at (5, 0) and, where the walk stops, the
  // insertion point of the instance of outer inside inner.
  EXPECT_TRUE(Near(last_max_, {107, 5, 0})) << "each definition counted once along the walk";
  EXPECT_TRUE(Near(BoxMin(self), {0, 0, 0}));
  EXPECT_TRUE(placed->Regenerate());
}

}  // namespace
