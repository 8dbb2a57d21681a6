/*
 * Exercises the layer table and its helpers: ids and names, walks, lookup, inherited states,
 * deletion, pens, notifications and stepping commands. Table tests work on the fixture's T(),
 * while host_ records the change kinds and deselections that the table reports. After MakeDefaults
 * the table holds layers 1, 2 and 3 with 3 current, and the tests that call it use these numbers
 * directly. Cases in a table often run one after another on the same layers, so their order and
 * the resets between them matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/IdMapper.h"
#include "cad_entities/core/LayerCommands.h"
#include "layer_fixture.h"

namespace {

// Collects a walk as a list so that a test can compare order and content at once. With kNoLayer as
// top the walk covers the table; with a layer as top it starts below that layer and leaves the
// layer itself out.
std::vector<LayerId> Walk(const LayerClass& t, int mask, bool deep, LayerId top) {
  std::vector<LayerId> ids;
  for (LayerId id = t.FirstLayer(mask, deep, top); id != kNoLayer; id = t.NextLayer(id, mask, deep, top))
    ids.push_back(id);
  return ids;
}

std::string Name(const LayerClass& t, LayerId id) {
  const char* name = t.GetLayerName(id, nullptr, 0);
  return name ? name : "<none>";
}

TEST_F(LayerTableTest, FreshAndDefaultTables) {
  EXPECT_EQ(Name(T(), kRootLayer), "ROOT");
  EXPECT_EQ(T().GetLayerKind(kRootLayer), kLayerKindRoot);
  // The root exists in a fresh table but is not part of a walk, not even with the mask for all
  // kinds.
  EXPECT_TRUE(Walk(T(), kAllLayerKinds, true, kNoLayer).empty());

  MakeDefaults();
  EXPECT_EQ(Walk(T(), kAllLayerKinds, true, kNoLayer), (std::vector<LayerId>{1, 2, 3}));
  EXPECT_EQ(Name(T(), 1), "Construction");
  EXPECT_EQ(Name(T(), 2), "Dimension");
  EXPECT_EQ(T().CurrentLayerId(), 3);
  for (LayerId id : {1, 2, 3}) EXPECT_TRUE(T().TestLayerState(id, LAYER_SHOWN)) << id;
  EXPECT_TRUE(T().TestLayerState(3, LAYER_CURRENT));
  EXPECT_EQ(T().Presets().size(), 1u);
}

TEST_F(LayerTableTest, IdsAreReusedLowestFirstAndUnnamedLayersGetDefaultNames) {
  MakeDefaults();
  // Deleting 2 leaves a gap between 1 and 3. The next layer fills it, and the one after that gets
  // 4 because 1 to 3 are taken again.
  ASSERT_TRUE(T().DeleteLayer(2, false, false));
  EXPECT_FALSE(T().LayerExists(2));
  EXPECT_EQ(T().CreateLayer("Other", kRootLayer, false), 2);
  // A null name brings back the default name that belongs to the id. Layer 2 reads "Dimension"
  // again although it was created as "Other", and the lookup must find it under that name too.
  EXPECT_TRUE(T().SetLayerName(2, nullptr));
  EXPECT_EQ(Name(T(), 2), "Dimension");
  EXPECT_EQ(T().FindLayerByName("Dimension", true, kNoLayer), 2);
  EXPECT_EQ(T().CreateLayer("Next", kRootLayer, false), 4);
  EXPECT_FALSE(T().DeleteLayer(3, false, false)) << "the current layer is never deleted";
}

TEST_F(LayerTableTest, CreationRefusesDuplicatesOfOneKindAndGeneratesChildNames) {
  const LayerId a = T().CreateLayer("A", kRootLayer, false);
  ASSERT_NE(a, kNoLayer);
  EXPECT_EQ(T().CreateLayer("A", kRootLayer, false), kNoLayer);
  // A name has to be unique just among siblings of one kind, so a system layer may share it with a
  // user layer beside it.
  EXPECT_NE(T().CreateSystemLayer("A", kRootLayer, false), kNoLayer);
  EXPECT_NE(T().CreateLayer("A", a, false), kNoLayer) << "the same name under another parent";
  // Refused creations return kNoLayer: here for kind 3, and below for a parent id, 99, that is not
  // in the table.
  EXPECT_EQ(T().NewLayer(3, "B", kRootLayer, false, false, nullptr, 0), kNoLayer);
  EXPECT_EQ(T().CreateLayer("B", 99, false), kNoLayer);

  // Generated names are the parent's name, a dash and a number that counts up from 1.
  EXPECT_EQ(Name(T(), T().CreateLayer(nullptr, a, false)), "A-1");
  EXPECT_EQ(Name(T(), T().CreateLayer(nullptr, a, false)), "A-2");
  const LayerId b = T().CreateLayer("B", a, false, 1);
  char path[64];
  // A separator of 0 selects the backslash.
  EXPECT_STREQ(T().GetLayerPath(b, path, sizeof path, 0), "A\\B");
  EXPECT_STREQ(T().GetLayerPath(b, path, sizeof path, '/'), "A/B");
  EXPECT_EQ(T().GetParentLayer(b), a);
  EXPECT_EQ(T().GetLayerNode(b)->mode, 1);
}

TEST_F(LayerTableTest, WalksArePreOrderAndFilterByKind) {
  // ROOT > A > B > C, ROOT > S(system) > U, ROOT > D
  const LayerId a = T().CreateLayer("A", kRootLayer, false);
  const LayerId b = T().CreateLayer("B", a, false);
  const LayerId c = T().CreateSystemLayer("C", b, false);
  const LayerId s = T().CreateSystemLayer("S", kRootLayer, false);
  const LayerId u = T().CreateLayer("U", s, false);
  const LayerId d = T().CreateLayer("D", kRootLayer, false);
  // The kind mask filters what a walk returns, not where it goes: user layer U is listed for
  // kUserLayers although its parent S is a system layer. A walk that is not deep stays with the
  // direct children of top, which gives A and D for the same mask.
  struct Case {
    int mask;
    bool deep;
    LayerId top;
    std::vector<LayerId> ids;
  } cases[] = {
      {kAllLayerKinds, true, kNoLayer, {a, b, c, s, u, d}},
      {kUserLayers, true, kNoLayer, {a, b, u, d}},
      {kUserLayers, false, kNoLayer, {a, d}},
      {kAllLayerKinds, false, kNoLayer, {a, s, d}},
      {kAllLayerKinds, true, a, {b, c}},
      {kLayerKindSystem, true, kNoLayer, {c, s}},
  };
  for (const Case& k : cases) EXPECT_EQ(Walk(T(), k.mask, k.deep, k.top), k.ids) << k.mask << k.deep << k.top;
  EXPECT_EQ(T().CountUserLayers(true, kNoLayer), 4);
  zolList list(sizeof(LayerId), 10);
  // U is the single layer below S, and S itself does not count.
  EXPECT_EQ(T().CollectLayers(list, kAllLayerKinds, true, s), 1);
  int depth = 0;
  // The depth is the number of steps up from the first layer to the second: C to B to A makes 2.
  // With a third argument of 0 this distance is accepted, while the limit of 1 below refuses it.
  EXPECT_TRUE(T().IsSubLayerOf(c, a, 0, &depth));
  EXPECT_EQ(depth, 2);
  EXPECT_FALSE(T().IsSubLayerOf(c, a, 1, nullptr));
  EXPECT_TRUE(T().IsSameOrSubLayer(a, a));
  // B lies below A and the answer is still false, so the arguments run the other way round from
  // IsSubLayerOf: the upper layer comes first.
  EXPECT_FALSE(T().IsSameOrSubLayer(b, a));

  // A move swaps a layer with its neighbour among the siblings and takes its subtree along. The
  // order goes from A, S, D to A, D, S and then D, A, S; the last call fails because D is already
  // first.
  EXPECT_TRUE(T().MoveLayerUp(d));
  EXPECT_EQ(Walk(T(), kAllLayerKinds, false, kNoLayer), (std::vector<LayerId>{a, d, s}));
  EXPECT_TRUE(T().MoveLayerDown(a));
  EXPECT_EQ(Walk(T(), kAllLayerKinds, false, kNoLayer), (std::vector<LayerId>{d, a, s}));
  EXPECT_FALSE(T().MoveLayerUp(d));
}

// The lookup by name answers what a walk of the tree would find first, after
// renames, deletions, moves and whole-table changes alike.
TEST_F(LayerTableTest, LookupByNameAnswersTheFirstLayerOfTheWalk) {
  // ROOT > A > N, ROOT > N(system) > N, ROOT > B
  const LayerId a = T().CreateLayer("A", kRootLayer, false);
  const LayerId underA = T().CreateLayer("N", a, false);
  const LayerId system = T().CreateSystemLayer("N", kRootLayer, false);
  const LayerId underSystem = T().CreateLayer("N", system, false);
  const LayerId b = T().CreateLayer("B", kRootLayer, false);
  struct Case {
    const char* name;
    int mask;
    bool deep;
    LayerId top;
    LayerId found;
  };
  // Runs a set of queries against the current state of the table; step names the change made
  // before, so that a failure tells which one left a stale answer.
  const auto check = [&](const std::vector<Case>& cases, const char* step) {
    for (const Case& c : cases)
      EXPECT_EQ(T().FindLayerByNameEx(c.name, c.mask, c.deep, c.top), c.found)
          << step << ": " << c.name << " mask " << c.mask << " deep " << c.deep << " top " << c.top;
  };
  // Three layers are named N. A deep search meets the one under A first, a search that is not deep
  // sees just the system layer, and one that starts at the system layer finds its child. The top
  // layer is no candidate itself, so looking for "A" below A finds nothing.
  check({{"N", kAllLayerKinds, true, kNoLayer, underA},
         {"N", kAllLayerKinds, false, kNoLayer, system},
         {"N", kUserLayers, false, kNoLayer, kNoLayer},
         {"N", kLayerKindSystem, true, kNoLayer, system},
         {"N", kUserLayers, true, system, underSystem},
         {"A", kAllLayerKinds, true, a, kNoLayer},
         {"missing", kAllLayerKinds, true, kNoLayer, kNoLayer}},
        "created");
  // No name changes here, yet the answer does: the system layer now comes before A in the walk. A
  // lookup that caches by name must therefore also notice moves.
  EXPECT_TRUE(T().MoveLayerUp(system));
  check({{"N", kAllLayerKinds, true, kNoLayer, system}}, "moved");
  // With the system layer renamed, its child N is the first match, since the moved parent still
  // precedes A.
  ASSERT_TRUE(T().SetLayerName(system, "S"));
  check({{"N", kAllLayerKinds, true, kNoLayer, underSystem}, {"S", kAllLayerKinds, false, kNoLayer, system}},
        "renamed");
  ASSERT_TRUE(T().DeleteLayer(underSystem, false, false));
  // The layer loses "B" and must be found under its default name instead.
  ASSERT_TRUE(T().SetLayerName(b, nullptr));
  check({{"N", kAllLayerKinds, true, kNoLayer, underA}, {"B", kAllLayerKinds, true, kNoLayer, kNoLayer},
         {Name(T(), b).c_str(), kUserLayers, false, kNoLayer, b}},
        "deleted and unnamed");
  LayerClass copy(false, false);
  // The copy is taken before A becomes A2, so the swap brings the old name back into the table.
  // Answers remembered from before the swap would find "A2" and miss "A".
  copy.CopyFrom(T());
  ASSERT_TRUE(T().SetLayerName(a, "A2"));
  T().Swap(copy);
  check({{"A", kAllLayerKinds, true, kNoLayer, a}, {"A2", kAllLayerKinds, true, kNoLayer, kNoLayer}}, "swapped");
  T().Swap(copy);
}

TEST_F(LayerTableTest, StatesInheritThroughTheTree) {
  // ROOT > P > Q > R: each case sets states on P and Q and asks about R.
  const LayerId p = T().CreateLayer("P", kRootLayer, false);
  const LayerId q = T().CreateLayer("Q", p, false);
  const LayerId r = T().CreateLayer("R", q, false);
  const RGBColor red{200, 0, 0}, green{0, 200, 0}, blue{0, 0, 200};
  T().SetLayerColor(r, blue);
  // R keeps blue as its own colour but does not use it. Blue is thus the result when neither P nor
  // Q sets a colour, and the switch on R stays off in each case.
  T().SetLayerColorUsed(r, false);
  struct Case {
    const char* what;
    bool pShown, qShown, rShown, pLocked, qLocked, pColor, qColor;
    bool shown, hiddenByAncestor, locked, lockInherited;
    RGBColor color;
  } cases[] = {
      {"all plain", true, true, true, false, false, false, false, true, false, false, false, blue},
      {"hidden grandparent", false, true, true, false, false, false, false, false, true, false, false, blue},
      {"hidden itself", true, true, false, false, false, false, false, false, false, false, false, blue},
      {"locked parent", true, true, true, false, true, false, false, true, false, true, true, blue},
      {"locked grandparent", true, true, true, true, false, false, true, true, false, true, true, green},
      {"outermost colour wins", true, true, true, false, false, true, true, true, false, false, false, red},
  };
  // For the last two rows: in "locked grandparent" P's colour is off and Q's is on, so R appears
  // green. In "outermost colour wins" both are on, and P, nearer the root, gives red.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    T().SetLayerState(p, c.pShown, LAYER_SHOWN);
    T().SetLayerState(q, c.qShown, LAYER_SHOWN);
    T().SetLayerState(r, c.rShown, LAYER_SHOWN);
    T().SetLayerLocked(p, c.pLocked);
    T().SetLayerLocked(q, c.qLocked);
    if (c.pColor) T().SetLayerColor(p, red);
    // Set in each round, even to false, because the layers are shared by all rows and a colour
    // switched on by one row would otherwise reach the next.
    T().SetLayerColorUsed(p, c.pColor);
    if (c.qColor) T().SetLayerColor(q, green);
    T().SetLayerColorUsed(q, c.qColor);

    bool own = false, byAncestor = false, inherited = false;
    EXPECT_EQ(T().IsLayerShown(r, &own, &byAncestor), c.shown);
    EXPECT_EQ(own, c.rShown);
    // Tells why R is hidden, apart from its own switch: a hidden P sets it, while a row that hides
    // just R leaves it false.
    EXPECT_EQ(byAncestor, c.hiddenByAncestor);
    EXPECT_EQ(T().IsLayerLocked(r, &own, &inherited), c.locked);
    // The rows lock P or Q but not R, so a locked result here comes from above.
    EXPECT_FALSE(own);
    EXPECT_EQ(inherited, c.lockInherited);
    RGBColor effective, ownColor;
    ASSERT_TRUE(T().GetLayerColor(r, &effective, &ownColor, &inherited));
    EXPECT_EQ(effective, c.color);
    EXPECT_EQ(ownColor, blue);
    // Answers for the whole chain: R's own colour is unused, so this is true exactly when P or Q
    // has a colour switched on.
    EXPECT_EQ(T().IsLayerColorSet(r), c.pColor || c.qColor);
  }
  // The current layer always counts as shown.
  T().SetLayerState(p, false, LAYER_SHOWN);
  T().SetCurrentLayer(r);
  T().SetLayerState(r, false, LAYER_SHOWN);
  EXPECT_TRUE(T().IsLayerShown(r));
  // Masks in the kind byte change nothing.
  EXPECT_FALSE(T().SetLayerState(r, true, 0x02));
  EXPECT_EQ(T().GetLayerKind(r), kLayerKindUser);
}

TEST_F(LayerTableTest, ColourIndexesGoThroughThePalette) {
  const LayerId p = T().CreateLayer("P", kRootLayer, false);
  const LayerId q = T().CreateLayer("Q", p, false);
  EXPECT_TRUE(T().SetLayerColorIndex(q, 3));
  EXPECT_TRUE(T().IsLayerColorSet(q));
  EXPECT_TRUE(T().SetLayerColorIndex(p, 10)) << "an index past the basic colours changes nothing";
  EXPECT_FALSE(T().IsLayerColorSet(p));
  // This colour has no index in the palette. P's colour is now in use and lies further out than
  // Q's, yet the index query goes on to Q and returns 3 as its own, not inherited, value.
  T().SetLayerColor(p, RGBColor{1, 2, 3});
  int effective = 0, own = 0;
  bool inherited = true;
  EXPECT_TRUE(T().GetLayerColorIndex(q, &effective, &own, &inherited));
  EXPECT_EQ(effective, 3) << "an ancestor colour outside the basic colours is passed over";
  EXPECT_FALSE(inherited);
  EXPECT_TRUE(T().SetLayerColorIndex(q, 255));
  EXPECT_FALSE(T().IsLayerColorSet(q, nullptr, nullptr) && !T().IsLayerColorSet(p));

  // The palette is reached through the host, so even index 2, which is in range, is refused once
  // the host is gone.
  SetLayerHost(nullptr);
  EXPECT_FALSE(T().SetLayerColorIndex(q, 2)) << "without a palette no index names a colour";
}

TEST_F(LayerTableTest, DeletingASubtreeHandsTheCurrentLayerUp) {
  MakeDefaults();
  const LayerId a = T().CreateLayer("A", kRootLayer, false);
  const LayerId b = T().CreateLayer("B", a, false);
  const LayerId c = T().CreateLayer("C", b, false);
  T().SetCurrentLayer(c);
  // The current layer C lies inside the subtree. Its parent B goes as well, so the current mark
  // moves to A, the parent of the deleted top. Deleting B again fails because the id is no longer
  // in use.
  ASSERT_TRUE(T().DeleteSubtree(b, true));
  EXPECT_EQ(T().CurrentLayerId(), a);
  EXPECT_TRUE(T().TestLayerState(a, LAYER_CURRENT));
  EXPECT_FALSE(T().LayerExists(c));
  EXPECT_FALSE(T().DeleteSubtree(b, true));
}

TEST_F(LayerTableTest, OwnPensFollowTheCurrentLayer) {
  AppContext context;
  AppContext* saved = globals;
  // Layer switches write to the pen in globals, so a local context stands in. It must be taken out
  // again before the function ends, or globals would point at a dead object.
  globals = &context;
  MakeDefaults();
  Pen special;
  special.SetColor(RGBColor{9, 8, 7});
  const LayerId own = T().NewLayer(kLayerKindUser, "Own", kRootLayer, false, true, &special, 0);
  // Making a layer with its own pen current copies that pen into DefaultPen.
  T().SetCurrentLayer(own);
  EXPECT_EQ(context.DefaultPen.GetColor(), (RGBColor{9, 8, 7}));
  context.DefaultPen.SetColor(RGBColor{1, 1, 1});
  // Layer 2 was made without a pen of its own here, so the pen changed just above must survive the
  // switch.
  T().SetCurrentLayer(2);
  EXPECT_EQ(context.DefaultPen.GetColor(), (RGBColor{1, 1, 1})) << "the default layers take no part";
  globals = saved;
}

// Every change that tells the windows tells them once.
TEST_F(LayerTableTest, EachChangeSendsOneNotification) {
  MakeDefaults();
  struct Case {
    const char* what;
    // Plain function pointers, so the lambdas cannot capture; they get the table as argument and
    // use the fixed ids of the default layers. Row order matters: "delete" removes the layer that
    // "create" made, and "step" starts from layer 3, which has a layer before it.
    void (*change)(LayerClass&);
    short kind;
  } cases[] = {
      {"create", [](LayerClass& t) { t.CreateLayer("N", kRootLayer, true); }, kLayerCreated},
      {"delete", [](LayerClass& t) { t.DeleteLayer(t.FindLayerByName("N", true, kNoLayer), true, false); },
       kLayerDeleted},
      {"show", [](LayerClass& t) { t.SetLayerShown(1, false); }, kLayerShownChanged},
      {"hide all", [](LayerClass& t) { t.ShowAllLayers(false, kAllLayerKinds, true, kNoLayer); }, kLayerShownChanged},
      {"lock all", [](LayerClass& t) { t.LockAllLayers(true, kAllLayerKinds, true, kNoLayer); }, kLayersLocked},
      {"unlock all", [](LayerClass& t) { t.LockAllLayers(false, kAllLayerKinds, true, kNoLayer); }, kLayersUnlocked},
      {"selectable", [](LayerClass& t) { t.SetLayerSelectable(1, false); }, kLayerSelectableChanged},
      {"step", [](LayerClass& t) { t.SelectPrevLayer(kLayerCmdShowAlone); }, kLayerShownChanged},
      {"command", [](LayerClass&) { SetCurrentLayerCmd(1, kLayerCmdQuiet); }, kLayerShownChanged},
  };
  for (const Case& c : cases) {
    host_.changes.clear();
    // Comparing the whole list checks the kind and also that nothing else was sent.
    c.change(T());
    EXPECT_EQ(host_.changes, std::vector<short>{c.kind}) << c.what;
  }
  host_.changes.clear();
  T().SetLayerLocked(1, true);
  T().SetLayerColorUsed(1, true);
  EXPECT_TRUE(host_.changes.empty()) << "single lock and colour switches do not notify";
}

// Inside a batch (an import making many layers) the windows hear of every
// change once, when the outermost batch ends, with what each would refresh.
TEST_F(LayerTableTest, ABatchSendsItsChangesAsOne) {
  MakeDefaults();
  {
    // A batch lasts as long as its object. The end of the inner one sends nothing because the
    // outer one is still open.
    const LayerNotifyBatch outer;
    {
      const LayerNotifyBatch inner;
      for (int i = 0; i < 50; ++i) T().CreateLayer(("B" + std::to_string(i)).c_str(), kRootLayer, true);
    }
    T().SetLayerShown(1, false);
    EXPECT_TRUE(host_.changes.empty()) << "nothing is sent while a batch lasts";
  }
  // The kinds are bits, so 50 creations and one visibility change fit into a single value and a
  // single call.
  EXPECT_EQ(host_.changes, std::vector<short>{kLayerCreated | kLayerShownChanged});
  host_.changes.clear();
  { const LayerNotifyBatch quiet; }
  EXPECT_TRUE(host_.changes.empty()) << "a batch without changes sends nothing";

  // A merge has to keep what either side asks for, here a creation without and a deletion with the
  // second argument set.
  const LayerChangeEffects merged = MergedLayerChangeEffects(LayerChangeEffectsOf(kLayerCreated, false),
                                                             LayerChangeEffectsOf(kLayerDeleted, true));
  const LayerChangeEffects created = LayerChangeEffectsOf(kLayerCreated, false);
  EXPECT_TRUE(merged.refreshEntities && merged.modified);
  EXPECT_EQ(merged.selectMaskCode, 7 + 8) << "a total reload covers a refresh";
  EXPECT_EQ(merged.editDialogFlag, created.editDialogFlag);
}

TEST(LayerChangeEffects, KindsRefreshWhatTheyChanged) {
  const LayerChangeEffects shown = LayerChangeEffectsOf(kLayerShownChanged, false);
  EXPECT_TRUE(shown.unselectHidden && shown.refreshEntities && shown.layerManager && shown.modified);
  EXPECT_EQ(shown.selectMaskCode, 7);
  const LayerChangeEffects created = LayerChangeEffectsOf(kLayerCreated, true);
  EXPECT_EQ(created.selectMaskCode, 10);
  EXPECT_EQ(created.editDialogFlag, 1);
  const LayerChangeEffects selectable = LayerChangeEffectsOf(kLayerSelectableChanged, false);
  // Unlike a visibility change, a change of selectability neither marks the model modified nor
  // refreshes entities, though both carry the select mask code 7.
  EXPECT_FALSE(selectable.modified || selectable.refreshEntities);
  EXPECT_EQ(selectable.editDialogFlag, -1);
  EXPECT_EQ(selectable.selectMaskCode, 7);
}

TEST_F(LayerTableTest, LayerCommandsStepThroughUserLayersInPreOrder) {
  MakeDefaults();
  const LayerId a = T().CreateLayer("A", kRootLayer, false);
  const LayerId a1 = T().CreateLayer("A1", a, false);
  const LayerId b = T().CreateLayer("B", kRootLayer, false);
  // The user layers in walk order are 1, 2, 3, A, A1, B, so the steps from A lead to A1, then B,
  // then past the end. A step past the end returns kNoLayer and leaves B current.
  T().SetCurrentLayer(a);
  EXPECT_EQ(T().SelectNextLayer(kLayerCmdPreview), a1);
  EXPECT_EQ(T().CurrentLayerId(), a) << "mode 2 changes nothing";
  EXPECT_EQ(T().SelectNextLayer(kLayerCmdShowAlone), a1);
  EXPECT_EQ(T().SelectNextLayer(kLayerCmdShowAlone), b);
  // Stepping with kLayerCmdShowAlone hides the layer that was left.
  EXPECT_FALSE(T().TestLayerState(a, LAYER_SHOWN));
  EXPECT_EQ(T().SelectNextLayer(kLayerCmdShowAlone), kNoLayer);
  EXPECT_EQ(T().CurrentLayerId(), b);
  EXPECT_EQ(host_.deselects, 3);
  T().SetCurrentLayer(1);
  EXPECT_EQ(T().SelectPrevLayer(kLayerCmdStep), kNoLayer) << "no wrap-around before the first layer";
  EXPECT_EQ(T().CurrentLayerId(), 1);

  EXPECT_FALSE(SetCurrentLayerCmd(b, kLayerCmdAsk)) << "the chooser cannot run, which is a cancel";
  EXPECT_EQ(T().CurrentLayerId(), 1);
  // Layer 1 was current until this call, so finding it hidden afterwards shows that the command
  // also hides the layer it leaves.
  EXPECT_TRUE(SetCurrentLayerCmd(b, kLayerCmdQuiet));
  for (LayerId id : {LayerId{1}, LayerId{2}, a, a1}) EXPECT_FALSE(T().TestLayerState(id, LAYER_SHOWN)) << id;
  EXPECT_TRUE(T().TestLayerState(b, LAYER_SHOWN));
}

TEST(IdMapper, FirstMatchWins) {
  IdMapper mapper;
  EXPECT_TRUE(mapper.Add(5, 1));
  // Adding a source id twice is accepted, but the first pair keeps answering: 5 gives 1, not 2.
  EXPECT_TRUE(mapper.Add(5, 2));
  EXPECT_TRUE(mapper.Add(7, 3));
  std::uint16_t out = 0;
  EXPECT_TRUE(mapper.Translate(5, &out));
  EXPECT_EQ(out, 1);
  EXPECT_FALSE(mapper.Translate(6, &out));
  // Translate reports an unknown id as a failure, while this call hands it back unchanged; 6 stays
  // 6 and 7 becomes 3.
  EXPECT_EQ(mapper.TranslateOrKeep(6), 6);
  EXPECT_EQ(mapper.TranslateOrKeep(7), 3);
}

}  // namespace
