// The context menus of one entity and of the empty view: what they offer by
// position, and what their commands change, each as one undo step.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "base/DocumentVariables.h"
#include "base/LanguageText.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/core/WindowPick.h"
#include "cad_entities/core/commands/ContextMenu.h"
#include "cad_entities/core/commands/DimensionVariables.h"
#include "cad_entities/core/commands/EmptyViewMenu.h"
#include "cad_entities/core/commands/EntityMenu.h"
#include "cad_entities/core/commands/EntityMenuCommands.h"
#include "cad_entities/core/commands/EntityMenuServices.h"
#include "cad_entities/core/commands/SketchMode.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "display/view/View.h"
#include "plat/control.h"
#include "plat/pump.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "selection_command_fixture.h"
#include "ui/commands/Palettes.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "base/TextLinePrompt.h"
#include "windows/system/ResourceDialogs.h"

namespace {

using zoltest::SelectionCommandTest;

// One entry of a menu as shown: its text ("-" for a separator, the title in
// angle brackets for a sub-menu) with "*" when checked and "~" when greyed.
std::vector<std::string> Snapshot(const zolMenu* menu) {
  // Positions count from 1, and a null menu gives an empty list. That is what a test sees in subs
  // for a sub-menu that the shown menu did not hold.
  std::vector<std::string> out;
  for (int i = 1; menu && i <= menu->GetItemCount(); ++i) {
    const zolMenuItem* item = menu->GetItem(i);
    // Three cases come out as "-": an item with empty text, an item whose text is "-", and a
    // position that holds neither an item nor a sub-menu. Expected lists therefore need just one
    // spelling for a separator.
    if (item && (!*item->GetText() || std::string(item->GetText()) == "-"))
      out.push_back("-");
    else if (item)
      out.push_back(std::string(item->GetText()) + (item->IsChecked() ? "*" : "") + (item->IsEnabled() ? "" : "~"));
    else if (const zolMenu* sub = menu->GetSubMenu(i))
      out.push_back("<" + std::string(sub->GetTitle()) + ">");
    else
      out.push_back("-");
  }
  return out;
}

// A sub-menu is recognised by its command base, its id times 256: id 59 is the sub-menu with base
// 15104. Null comes back when no sub-menu has that base, and only the top level of the menu is
// searched.
const zolMenu* SubMenuWithId(const zolMenu* menu, int id) {
  for (int i = 1; menu && i <= menu->GetItemCount(); ++i)
    if (const zolMenu* sub = menu->GetSubMenu(i); sub && sub->GetCommandBase() == id * 256) return sub;
  return nullptr;
}

// Expected texts are looked up by id in the same language table, so the tests check which item
// stands where and not how it is worded.
std::string T(std::uint32_t id) { return LanguageText(id); }

// Stands in for the user at every popup menu. The answerer photographs the menu into top, subs and
// lastItem, then returns the choice that Answer set beforehand, so a test first sets the answer,
// then opens the menu, then reads the snapshot.
class EntityViewMenusTest : public SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    // The answerer captures nothing, so it finds the running test through this static pointer. It
    // has to be set before a menu opens.
    current_ = this;
    PopupMenuBuilder::SetTrackAnswerer([](const zolMenu* menu, std::int32_t* id) {
      current_->top = Snapshot(menu);
      // Each item overwrites the number of the one before it, and sub-menus are skipped, so the
      // last plain item wins. It stays 0 for a menu without items. The remainder by 256 takes the
      // menu's base off: command 34 * 256 + 12 = 8716 gives 12.
      current_->lastItem = 0;
      for (int i = 1; menu && i <= menu->GetItemCount(); ++i)
        if (const zolMenuItem* item = menu->GetItem(i)) current_->lastItem = item->GetCommandId() % 256;
      // These entries are overwritten at every menu, also with empty lists, so nothing of an
      // earlier menu remains in them.
      for (int sub : {41, 42, 58, 59, 62}) current_->subs[sub] = Snapshot(SubMenuWithId(menu, sub));
      *id = current_->answerMenu;
      // The choice goes back in two halves, the menu id through the pointer and the item number as
      // the result. Together they name one command, also one inside a sub-menu such as 59.
      return current_->answerItem;
    });
  }
  // Answerers, hooks and services are global and would leak into the next test. The three pointers
  // are set by tests to their own local objects, which are gone by now, so they are cleared before
  // the base class tears down the document.
  void TearDown() override {
    PopupMenuBuilder::SetTrackAnswerer(nullptr);
    SetResourceDialogScript(nullptr);
    SetTextLinePrompter(nullptr);
    SetEmptyViewHooks({});
    SetEntityMenuServices({});
    gVarList = nullptr;
    gWorkPlane = nullptr;
    gCurView = nullptr;
    SelectionCommandTest::TearDown();
  }
  // The answer holds for every menu until the next call. Menu 0 with item 0 means that the user
  // closed the menu without a choice, which the tests use when they only want the snapshot.
  void Answer(int menuId, int item) {
    answerMenu = menuId;
    answerItem = item;
  }
  // A dimension of a member line of the sketch.
  EntData* DimensionOf(EntData* sketch) {
    // The dimension gets no link to the sketch itself. The way from one to the other runs over the
    // line, which is linked to both, and the menu has to follow that way to offer the sketch.
    EntData* line = Entity(EntKind::kLine);
    LINK_AddLink(line, sketch, LINK_SKETCH, 0, 2);
    EntData* dimension = Entity(EntKind::kDimension);
    LINK_AddLink(line, dimension, LINK_DIMENSION, 0, 1);
    return dimension;
  }
  // Each member is the first end of its link and the group the second. Since a group is an entity
  // too, it can be passed as a member to build nested groups.
  EntData* Group(std::initializer_list<EntData*> members) {
    EntData* group = Entity(EntKind::kGroup);
    for (EntData* m : members) LINK_AddLink(m, group, LINK_GROUP, 0, 1);
    return group;
  }

  std::vector<std::string> top;
  std::map<int, std::vector<std::string>> subs;
  std::int32_t answerMenu = 0;
  int answerItem = 0;
  int lastItem = 0;  // the item number of the last entry
  static inline EntityViewMenusTest* current_ = nullptr;
};

// Splits each menu into a fixed head, the block around Edit Object, and a tail that depends on
// kind and subtype. Only the tail differs between the cases.
TEST_F(EntityViewMenusTest, OneEntityMenuOffersWhatItsKindAllows) {
  const std::string head[] = {T(522), T(526), "-"};
  struct Case {
    const char* why;
    int kind, subType;
    std::vector<std::string> tail;  // after the name line
  };
  // The tails include their leading separator, so a kind without a block of its own expects an
  // empty list and no stray separator at the end. Subtype 220 swaps texts 4615 and 4616 for 4614
  // and 2945 and keeps the rest of the solid's block.
  const Case cases[] = {
      {"a line has no kind block", EntKind::kLine, 0, {}},
      {"a text shows its three items greyed", EntKind::kText, 0, {"-", T(3546) + "~", T(3547) + "~", T(1922) + "~"}},
      {"a solid offers copies and transparency",
       EntKind::kSolid,
       0,
       {"-", T(5273), T(4615), T(4616), "-", T(4726)}},
      {"a linked copy offers its source instead",
       EntKind::kSolid,
       220,
       {"-", T(5273), T(4614), T(2945), "-", T(4726)}},
      {"a kernel surface", EntKind::kKernelSurface, 0, {"-", T(5274), T(4615), T(4616), "-", T(4726)}},
      {"a mesh only transparency", EntKind::kMesh, 0, {"-", T(4726)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EntData* e = Entity(c.kind, c.subType);
    Answer(0, 0);
    // The result is 1 here because the menu closes without a command.
    EXPECT_EQ(BuildEntityMenu(e, nullptr, 0, 10, 10), 1);
    ASSERT_GE(top.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(top[i], head[i]);
    // Change Type follows Edit Object; the name line follows the separator.
    const auto edit = std::find(top.begin(), top.end(), T(1731));
    // Must stop the test on failure, since the next lines step on from this position. Counted from
    // Edit Object, +1 is Change Type, +3 the separator, +4 the name line, and +5 the start of the
    // tail.
    ASSERT_NE(edit, top.end());
    EXPECT_EQ(*(edit + 1), T(4613));
    EXPECT_EQ(*(edit + 3), "-");
    const std::vector<std::string> tail(edit + 5, top.end());
    EXPECT_EQ(tail, c.tail);
    EXPECT_TRUE(gSelect->Contains(e)) << "the entity is selected while its menu shows";
  }
}

// Drives the rename through the menu and the text prompt, then through undo and redo, and last
// through a cancelled prompt.
TEST_F(EntityViewMenusTest, RenameKeepsTheWholeNameAndUndoesInOneStep) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  EntData* line = Line({0, 0, 0}, {1, 0, 0});
  line->SetName("Edge");
  const std::string longName(120, 'n');
  std::string shown;
  // The prompter receives the current name in the text and overwrites it with the answer.
  // Returning true means that the user confirmed.
  SetTextLinePrompter([&](const char*, std::string* text, int) {
    shown = *text;
    *text = longName;
    return true;
  });
  Answer(34, EntityMenuItem::kName);
  BuildEntityMenu(line, nullptr, 0, 10, 10);
  EXPECT_EQ(shown, "Edge") << "the dialog opens on the current name";
  // A null name has to stop the test here, as the next line builds a string from it.
  ASSERT_NE(line->Name, nullptr);
  EXPECT_EQ(std::string(line->Name), longName) << "no 63-character cut";
  ASSERT_FALSE(doc.undo.IsUndoEmpty()) << "the rename is an undo step";
  doc.undo.PerformUndo(0);
  EXPECT_STREQ(line->Name, "Edge");
  doc.undo.PerformRedo(0);
  EXPECT_EQ(std::string(line->Name), longName);

  // Cancel changes nothing and records nothing.
  doc.undo.ClearAll();
  // The text is changed although false is returned, so the test shows that the return value alone
  // decides and the typed text is dropped.
  SetTextLinePrompter([](const char*, std::string* text, int) {
    *text = "typed, then cancelled";
    return false;
  });
  BuildEntityMenu(line, nullptr, 0, 10, 10);
  EXPECT_EQ(std::string(line->Name), longName);
  EXPECT_TRUE(doc.undo.IsUndoEmpty());
}

// A single undo leads back to a null name, not to an empty string. It also shows that the refused
// second call recorded nothing, because otherwise this undo would have been spent on that step.
TEST_F(EntityViewMenusTest, RenamingAnUnnamedEntityUndoesToNoName) {
  EntData* line = Line({0, 0, 0}, {1, 0, 0});
  EXPECT_TRUE(RenameEntity(line, "Rail"));
  EXPECT_FALSE(RenameEntity(line, "Rail")) << "the same name is no change";
  doc.undo.PerformUndo(0);
  EXPECT_EQ(line->Name, nullptr);
}

// The outer group holds a solid and an inner group, and the inner one holds a mesh and a curve.
// The switch has to pass through the inner group to the mesh without marking the inner group
// itself.
TEST_F(EntityViewMenusTest, TransparencyOfAGroupReachesNestedSolidsAndUndoesInOneStep) {
  EntData* solid = Entity(EntKind::kSolid);
  EntData* mesh = Entity(EntKind::kMesh);
  EntData* curve = Line({0, 0, 0}, {1, 0, 0});
  EntData* inner = Group({mesh, curve});
  EntData* outer = Group({solid, inner});
  Answer(0, 0);
  BuildEntityMenu(outer, nullptr, 0, 10, 10);
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(top.back(), T(4726)) << "unchecked while the flag is clear";
  // The transparency item is the last one, as the check above has shown, so the number from that
  // snapshot is the one to choose now.
  Answer(34, lastItem);
  BuildEntityMenu(outer, nullptr, 0, 10, 10);
  EXPECT_EQ(outer->ExtraFlag, 1);
  EXPECT_EQ(solid->ExtraFlag, 1);
  EXPECT_EQ(mesh->ExtraFlag, 1);
  EXPECT_EQ(inner->ExtraFlag, 0) << "a nested group keeps its own flag";
  EXPECT_EQ(curve->ExtraFlag, 0) << "a curve has no transparency";
  Answer(0, 0);
  BuildEntityMenu(outer, nullptr, 0, 10, 10);
  EXPECT_EQ(top.back(), T(4726) + "*");
  doc.undo.PerformUndo(0);
  // Three flags were 1 before, so a sum of 0 after one undo shows that all of them went back in
  // the same step.
  EXPECT_EQ(outer->ExtraFlag + solid->ExtraFlag + mesh->ExtraFlag, 0);
}

// Group a lies in b and b in a, so a walk that does not remember its groups would never end. The
// solid must also be reached just once: a second toggle would set its flag back to 0.
TEST_F(EntityViewMenusTest, GroupsThatHoldEachOtherAreWalkedOnce) {
  EntData* solid = Entity(EntKind::kSolid);
  EntData* a = Group({solid});
  EntData* b = Group({a});
  LINK_AddLink(b, a, LINK_GROUP, 0, 1);
  ToggleTransparency(b);
  EXPECT_EQ(solid->ExtraFlag, 1);
}

// Compares the whole top level in order, so an added, dropped or moved entry fails. Sub-menus
// appear there by title only, and the contents of number 59 are checked on their own.
TEST_F(EntityViewMenusTest, EmptyViewMenuByPosition) {
  Answer(0, 0);
  EXPECT_EQ(EmptyViewMenu(5, 5), 1);
  const std::vector<std::string> expected = {T(1586), "-",     T(4452), T(1765),        T(1766),        T(1762),
                                             T(1763), T(1764), "-",     T(2122),        T(2123),        T(2124),
                                             "-",     "<" + T(1610) + ">", "<" + T(1771) + ">", "-", "<" + T(6730) + ">",
                                             T(4929), "-",     "<" + T(6731) + ">", "<" + T(6732) + ">"};
  EXPECT_EQ(top, expected);
  EXPECT_EQ(subs[59], (std::vector<std::string>{T(4730), T(4731), T(4732), T(4733), T(4734), T(4735), T(3526)}));

  // Sketch mode is kept in two places, the command context and the sketch state. Both are set here
  // to enter it, and both are checked after the switch has ended it.
  context_.SketchMode = 1;
  CurrentSketchState().SketchMode = 1;
  EmptyViewMenu(5, 5);
  EXPECT_EQ(top.back(), T(4686) + "*") << "the sketch switch only in sketch mode";
  // Menu 35 is the top level of the empty view's menu and item 12 is the sketch switch in it.
  Answer(35, 12);
  EmptyViewMenu(5, 5);
  EXPECT_EQ(SketchModeActive(), 0) << "the switch ends sketch mode";
  EXPECT_EQ(context_.SketchMode, 0);
}

// First checks which items a view of subtype 2 greys while no planes are stored, then how stored
// planes are appended and which of them is checked.
TEST_F(EntityViewMenusTest, WorkPlaneSubMenuFollowsViewAndStoredPlanes) {
  CPClass current(PlaneSubType::kCustom);
  gWorkPlane = &current;
  ViewClass view;
  // In this view subtype items 3 and 4 of the sub-menu are greyed, which are indexes 2 and 3 of
  // the snapshot, while item 2 at index 1 stays usable.
  view.subType = 2;
  gCurView = &view;
  Answer(0, 0);
  EmptyViewMenu(5, 5);
  ASSERT_EQ(subs[42].size(), 9u) << "no stored planes: nine items, no separator";
  EXPECT_NE(subs[42][1].back(), '~') << "item 2 stays enabled in view subtype 2";
  EXPECT_EQ(subs[42][2].back(), '~');
  EXPECT_EQ(subs[42][3].back(), '~');

  auto* first = new CPClass(PlaneSubType::kNamed);
  auto* second = new CPClass(PlaneSubType::kNamed);
  // Each stored plane needs an id of its own, because the menu tells by the id which one is
  // current.
  for (CPClass* p : {first, second}) {
    p->Header.EntityId = NextEntityId();
    gEntList->Append(p);
  }
  first->SetName("Base");
  second->SetName("Lid");
  // Made current from the stored plane, whose id and subtype it takes.
  current.Header.SubType = PlaneSubType::kNamed;
  // The current plane is a separate object from the stored one. Only the matching id and subtype
  // connect them, so these two lines are what puts the check mark on "Lid".
  current.Header.EntityId = second->Header.EntityId;
  gCurView = nullptr;
  EmptyViewMenu(5, 5);
  // Nine fixed items, one separator and two stored planes make 12. The size must hold before the
  // indexes 9 to 11 are read.
  ASSERT_EQ(subs[42].size(), 12u);
  EXPECT_EQ(subs[42][9], "-");
  EXPECT_EQ(subs[42][10], "Base");
  EXPECT_EQ(subs[42][11], "Lid*") << "the current stored plane (item 19) is checked";
  // With a stored plane current, none of the first five items may carry a check mark as well.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(subs[42][static_cast<std::size_t>(i)].find('*'), std::string::npos);
}

// Sub-menu 59 hides by family and 62 selects by family. The same item number need not cover the
// same kinds in both: item 5 hides dimensions and texts but selects dimensions alone.
TEST_F(EntityViewMenusTest, FamilyItemsShowHideAndSelect) {
  EntData* line = Line({0, 0, 0}, {1, 0, 0});
  EntData* dim = Entity(EntKind::kDimension);
  EntData* text = Entity(EntKind::kText);
  EntData* solid = Entity(EntKind::kSolid);
  EntData* decal = Entity(EntKind::kRenderDecal);
  struct Case {
    int item;
    std::vector<EntData*> hidden;
  };
  // Item 1 takes every family at once. The others take their own entities, and each case also
  // checks that the rest stay visible.
  const Case cases[] = {
      {2, {line}}, {4, {solid}}, {5, {dim, text}}, {7, {decal}}, {1, {line, dim, text, solid, decal}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Answer(59, c.item);
    EmptyViewMenu(5, 5);
    for (EntData* e : {line, dim, text, solid, decal}) {
      const bool wanted = std::find(c.hidden.begin(), c.hidden.end(), e) != c.hidden.end();
      EXPECT_EQ(e->Header.Shown, wanted ? 0 : 1) << e->Header.Kind;
    }
    // Besides testing undo, this makes all five entities visible again, which the next case relies
    // on.
    doc.undo.PerformUndo(0);
    for (EntData* e : {line, dim, text, solid, decal})
      EXPECT_EQ(e->Header.Shown, 1) << "one undo step shows them again";
  }

  Answer(62, 5);
  // A command chosen from the menu gives 0, while a menu closed without a choice gives 1.
  EXPECT_EQ(EmptyViewMenu(5, 5), 0);
  EXPECT_TRUE(gSelect->Contains(dim));
  EXPECT_FALSE(gSelect->Contains(text)) << "selecting the fifth family takes dimensions only";
  Answer(62, 7);
  EXPECT_EQ(EmptyViewMenu(5, 5), 0);
  EXPECT_TRUE(gSelect->Contains(decal)) << "the seventh family: the decals";
  EXPECT_FALSE(gSelect->Contains(solid));

  // Show leaves alone what lies on a hidden layer.
  for (EntData* e : {line, dim}) e->Header.Shown = 0;
  line->Header.Owner = solid->Header.EntityId;
  // The result counts the entities that were made visible. Two were hidden, but the line now has
  // the solid as its owner and is passed over, so the count is 1.
  EXPECT_EQ(ShowFamily(1), 1) << "an owned entity stays hidden";
  EXPECT_EQ(dim->Header.Shown, 1);
}

// Show takes each entity's own layer into account, also for many layers
// whose ids lie far apart, and is undone and redone whole.
TEST_F(EntityViewMenusTest, ShowFamilyFollowsEveryLayerShownState) {
  // Layer states alternate and the lines are spread over all layers, so a state remembered for one
  // layer and used for another would show up as a wrong line.
  std::vector<LayerId> ids;
  for (int i = 0; i < 70; ++i) ids.push_back(gLayers->CreateLayer(("L" + std::to_string(i)).c_str(), kRootLayer, false));
  // Every third layer hidden, among them ids 64 apart from shown ones.
  for (std::size_t i = 0; i < ids.size(); i += 3) gLayers->SetLayerShown(ids[i], false);
  std::vector<EntData*> lines;
  // Three rounds over 70 layers give 210 lines. Lines that follow each other lie on different
  // layers, and each layer comes back in a later round.
  for (int round = 0; round < 3; ++round)
    for (const LayerId id : ids) {
      EntData* e = Line({0, 0, 0}, {1, 0, 0});
      e->Header.LayerId = static_cast<std::int16_t>(id);
      e->Header.Shown = 0;
      lines.push_back(e);
    }
  const auto shownNow = [&] {
    std::vector<int> shown;
    for (const EntData* e : lines) shown.push_back(e->Header.Shown);
    return shown;
  };
  std::vector<int> expected;
  // The expectation is read from the layer table itself, one value per line, in the same order as
  // shownNow returns them. With 46 layers visible, 138 of the 210 lines should be shown.
  for (const EntData* e : lines) expected.push_back(gEntLayers->IsLayerShown(e->Header.LayerId) ? 1 : 0);
  // Without a hidden layer among them the test would pass for a ShowFamily that ignores layers.
  ASSERT_NE(std::count(expected.begin(), expected.end(), 0), 0);
  const int wanted = static_cast<int>(std::count(expected.begin(), expected.end(), 1));
  EXPECT_EQ(ShowFamily(1), wanted);
  EXPECT_EQ(shownNow(), expected);
  doc.undo.PerformUndo(0);
  // All lines were hidden before the command, so the undone state is a row of zeros, and redo has
  // to bring back the mixed state exactly.
  EXPECT_EQ(shownNow(), std::vector<int>(lines.size(), 0));
  doc.undo.PerformRedo(0);
  EXPECT_EQ(shownNow(), expected);
}

// Two commands that leave the usual menu path: clearing the selection also reports a tool change,
// and an active drawing view sends the click to its own hook instead of opening the menu.
TEST_F(EntityViewMenusTest, ClearSelectionEndsTheToolAndAnActiveDrawingViewHasItsOwnMenu) {
  EntData* line = Line({0, 0, 0}, {1, 0, 0});
  Select({line});
  Answer(35, 11);
  EXPECT_EQ(EmptyViewMenu(5, 5), 0);
  EXPECT_EQ(gSelect->Count(), 0);
  EXPECT_EQ(ToolChanged, 1);

  // Static, so that the hook can write them without capturing anything.
  static void* asked = nullptr;
  static short askedX = 0;
  EmptyViewHooks hooks;
  hooks.auxViewMenu = [](void* view, short x, short) {
    asked = view;
    askedX = x;
  };
  SetEmptyViewHooks(hooks);
  // Only its address matters. It serves as a recognisable view pointer that the hook must receive
  // unchanged.
  int sheetView = 0;
  context_.ActiveAuxView = &sheetView;
  // Removes the snapshot of the earlier menu, so an empty list afterwards proves that no menu was
  // tracked.
  top.clear();
  EXPECT_EQ(EmptyViewMenu(7, 5), 1);
  EXPECT_TRUE(top.empty()) << "no menu of the view opens";
  EXPECT_EQ(asked, &sheetView);
  EXPECT_EQ(askedX, -7) << "a negative x says the point is on the screen";
  // The context would otherwise keep a pointer to a local variable of this test.
  context_.ActiveAuxView = nullptr;
}

// The items after the name line of the menu of one entity.
std::vector<std::string> Tail(const std::vector<std::string>& top) {
  const auto edit = std::find(top.begin(), top.end(), T(1731));
  // The name line is the fifth entry counted from Edit Object, so a shorter menu has no tail and
  // gives an empty list instead of stepping past the end. With exactly five entries the tail is
  // empty too.
  if (edit == top.end() || top.end() - edit < 5) return {};
  return {edit + 5, top.end()};
}

// A dimension's flag word, as the dimension entities would keep it.
std::uint16_t gDimensionFlags = 0;

EntityMenuServices DimensionServices() {
  EntityMenuServices services;
  // The service hands out the address of the flag word, so the menu reads the state and the
  // command changes it through the same pointer. Null tells the caller that the entity has no such
  // word.
  services.dimensionFlags = [](EntData* e) {
    return e->Header.Kind == EntKind::kDimension ? &gDimensionFlags : nullptr;
  };
  return services;
}

// Each case builds its own small set of linked entities and compares the tail of the menu. Link
// type 80 ties profiles, sketches and solids together, and type 87 ties an entity to its render
// record.
TEST_F(EntityViewMenusTest, SketchClipDrivingAndMaterialItemsFollowTheEntity) {
  std::string defaultName;
  EntData* sketch = Entity(EntKind::kSolid, kSolidSubtypeSketchSolid);
  struct Case {
    const char* why;
    // A function and not a finished entity, because some cases install services. It runs inside
    // the loop, after the reset there, so those services last for one case only.
    std::function<EntData*()> make;
    std::vector<std::string> tail;
  };
  const Case cases[] = {
      {"a profile curve of a sketch offers the sketch",
       [&] {
         EntData* line = Entity(EntKind::kLine);
         LINK_AddLink(line, sketch, 80, 0, 1);
         return line;
       },
       {T(4728)}},
      {"a solid built on a sketch offers it after its copies",
       [&] {
         EntData* solid = Entity(EntKind::kSolid);
         // The sketch is the first end of this link and the solid the second, the reverse of the
         // profile case, where the sketch is the second end. The item has to appear for both
         // directions.
         LINK_AddLink(sketch, solid, 80, 0, 1);
         return solid;
       },
       {"-", T(5273), T(4615), T(4616), T(4728), "-", T(4726)}},
      {"a deleted sketch is no sketch",
       [&] {
         EntData* gone = Entity(EntKind::kSolid, kSolidSubtypeSketchSolid);
         gone->Header.Deleted = 1;
         EntData* line = Entity(EntKind::kLine);
         LINK_AddLink(line, gone, 80, 0, 1);
         return line;
       },
       {}},
      {"a clipping surface shows its clip item checked, without a separator",
       [&] {
         auto* surface = Entity<SurfClass>(EntKind::kSurface, SurfClass::kClipPlaneSubType);
         surface->ClipOn = 1;
         return surface;
       },
       {T(4925) + "*"}},
      {"another surface has no clip item", [&] { return Entity<SurfClass>(EntKind::kSurface, 3); }, {}},
      {"a dimension that drives a sketch offers it and shows its driving state",
       [&] {
         SetEntityMenuServices(DimensionServices());
         gDimensionFlags = kDimensionDrivingBit;
         return DimensionOf(sketch);
       },
       {T(4728), T(4926) + "*"}},
      {"a dimension that drives nothing has no driving item",
       [&] {
         // The services are installed, so the dimension does have a flag word. What keeps the item
         // away is the missing link to a sketch.
         SetEntityMenuServices(DimensionServices());
         return Entity(EntKind::kDimension);
       },
       {}},
      {"an entity with a named material offers it",
       [&] {
         EntData* line = Entity(EntKind::kLine);
         EntData* props = Entity(EntKind::kRenderProps);
         props->SetName("Brass");
         LINK_AddLink(line, props, 87, 0, 1);
         return line;
       },
       {"-", "Brass", T(4617), T(4727)}},
      {"a record that holds a material but no name of its own offers it by its default name",
       [&] {
         EntityMenuServices services;
         // This service decides whether a record without a name counts as a material. The last
         // case links the same kind of record without the service and gets no material block.
         services.holdsMaterial = [](EntData* record) { return record->Header.SubType == 0; };
         SetEntityMenuServices(services);
         EntData* line = Entity(EntKind::kLine);
         EntData* props = Entity(EntKind::kRenderProps);
         LINK_AddLink(line, props, 87, 0, 1);
         // The default name is known only once the record exists, so the table holds "<default>"
         // in its place and the loop puts the real name in before comparing.
         defaultName = props->GetName(nullptr, 0);
         return line;
       },
       {"-", "<default>", T(4617), T(4727)}},
      {"a render record without a material shows nothing",
       [&] {
         EntData* line = Entity(EntKind::kLine);
         LINK_AddLink(line, Entity(EntKind::kRenderProps), 87, 0, 1);
         return line;
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SetEntityMenuServices({});
    defaultName.clear();
    EntData* e = c.make();
    Answer(0, 0);
    BuildEntityMenu(e, nullptr, 0, 10, 10);
    std::vector<std::string> tail = c.tail;
    std::replace(tail.begin(), tail.end(), std::string("<default>"), defaultName);
    EXPECT_EQ(Tail(top), tail);
  }
  SetEntityMenuServices({});
}

// Clipping changes four things together: the switch, the display type, the plane index and a
// header bit. The test follows all four through one undo step.
TEST_F(EntityViewMenusTest, ClippingSwitchesAsOneUndoStep) {
  auto* surface = Entity<SurfClass>(EntKind::kSurface, SurfClass::kClipPlaneSubType);
  // A value other than -1, so that both the reset by the command and its return by undo can be
  // seen.
  surface->ClipPlaneIndex = 3;
  Answer(0, 0);
  BuildEntityMenu(surface, nullptr, 0, 10, 10);
  EXPECT_EQ(top.back(), T(4925));
  Answer(34, lastItem);
  BuildEntityMenu(surface, nullptr, 0, 10, 10);
  EXPECT_EQ(surface->ClipOn, 1);
  EXPECT_EQ(surface->GetSizeMode(), 1) << "a surface without display type takes the first";
  EXPECT_EQ(surface->ClipPlaneIndex, -1);
  EXPECT_EQ(surface->Header.DisplayFlags & kClipHeaderBit, kClipHeaderBit);
  doc.undo.PerformUndo(0);
  EXPECT_EQ(surface->ClipOn, 0);
  EXPECT_EQ(surface->GetSizeMode(), 0);
  EXPECT_EQ(surface->ClipPlaneIndex, 3);
  EXPECT_EQ(surface->Header.DisplayFlags & kClipHeaderBit, 0);
  doc.undo.PerformRedo(0);
  EXPECT_EQ(surface->ClipOn, 1);

  // Switching off keeps the display type and the header mark.
  surface->SetSizeMode(4);
  // Called directly this time. Only the switch goes back to 0, so switching on and off again is
  // not the same as undo.
  EXPECT_TRUE(ToggleClipping(surface));
  EXPECT_EQ(surface->ClipOn, 0);
  EXPECT_EQ(surface->GetSizeMode(), 4);
  EXPECT_EQ(surface->Header.DisplayFlags & kClipHeaderBit, kClipHeaderBit);
  EXPECT_FALSE(surface->SetSizeMode(6)) << "display types run from 0 to 5";
  EXPECT_FALSE(ToggleClipping(Entity<SurfClass>(EntKind::kSurface, 3))) << "only a clipping surface clips";
}

// The flag word starts with two other bits set. Switching adds 0x20 and must leave those alone:
// 0x0101 becomes 0x0121, and undo gives 0x0101 again.
TEST_F(EntityViewMenusTest, DrivingStateSwitchesAsOneUndoStep) {
  SetEntityMenuServices(DimensionServices());
  gDimensionFlags = 0x0101;
  EntData* dim = DimensionOf(Entity(EntKind::kSolid, kSolidSubtypeSketchSolid));
  Answer(0, 0);
  BuildEntityMenu(dim, nullptr, 0, 10, 10);
  EXPECT_EQ(top.back(), T(4926));
  Answer(34, lastItem);
  BuildEntityMenu(dim, nullptr, 0, 10, 10);
  EXPECT_EQ(gDimensionFlags, 0x0121);
  doc.undo.PerformUndo(0);
  EXPECT_EQ(gDimensionFlags, 0x0101);
  doc.undo.PerformRedo(0);
  EXPECT_EQ(gDimensionFlags, 0x0121);
  // Takes the flag word away from the same dimension, so the refusal comes from the missing
  // service and not from the entity.
  SetEntityMenuServices({});
  EXPECT_FALSE(ToggleDrivingState(dim)) << "no flag word, no change";
}

// The material block has three entries at the end of the menu: the material's name and two
// commands. The first renames the render record and not the solid.
TEST_F(EntityViewMenusTest, MaterialItemsRenameWholeOrSayWhatIsMissing) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  EntData* solid = Entity(EntKind::kSolid);
  EntData* props = Entity(EntKind::kRenderProps);
  props->SetName("Brass");
  LINK_AddLink(solid, props, 87, 0, 1);
  Answer(0, 0);
  BuildEntityMenu(solid, nullptr, 0, 10, 10);
  ASSERT_GE(top.size(), 3u);
  EXPECT_EQ(top[top.size() - 3], "Brass");
  // The last three entries are plain items with consecutive numbers, so the name is two below the
  // last.
  const int nameItem = lastItem - 2;

  const std::string longName(200, 'm');
  SetTextLinePrompter([&](const char*, std::string* text, int) {
    *text = longName;
    return true;
  });
  Answer(34, nameItem);
  BuildEntityMenu(solid, nullptr, 0, 10, 10);
  EXPECT_EQ(std::string(props->Name), longName) << "the material keeps its whole name";
  doc.undo.PerformUndo(0);
  EXPECT_STREQ(props->Name, "Brass") << "one undo step gives the old name back";

  // Without a material library or editor the items say so and change
  // nothing.
  doc.undo.ClearAll();
  for (int item : {lastItem - 1, lastItem}) {
    SCOPED_TRACE(item);
    // Puts a known text into the status line first, so any message from the command can be told
    // from a leftover one.
    ShowStatusMessage(1, 0, "before");
    Answer(34, item);
    BuildEntityMenu(solid, nullptr, 0, 10, 10);
    EXPECT_STRNE(LastStatusMessage(), "before") << "the status line says it is not available";
    EXPECT_STREQ(props->Name, "Brass");
    EXPECT_TRUE(doc.undo.IsUndoEmpty());
  }
}

// Choosing the item on a profile curve must enter the sketch at the other end of the link, not
// merely turn the mode on.
TEST_F(EntityViewMenusTest, SketchItemEntersTheSketch) {
  auto* sketch = Entity<SolidClass>(EntKind::kSolid, kSolidSubtypeSketchSolid);
  EntData* line = Entity(EntKind::kLine);
  LINK_AddLink(line, sketch, 80, 0, 1);
  Answer(0, 0);
  BuildEntityMenu(line, nullptr, 0, 10, 10);
  ASSERT_EQ(top.back(), T(4728));
  Answer(34, lastItem);
  BuildEntityMenu(line, nullptr, 0, 10, 10);
  EXPECT_EQ(SketchModeActive(), 1);
  EXPECT_EQ(CurrentSketchEntity(), sketch);
  // Sketch mode was entered through global state, so it is left again before the test ends.
  ExitSketchMode();
}

// The variable follows only when the entity is a dimension and its name matches. Undo and redo
// must move both names together.
TEST_F(EntityViewMenusTest, RenamingADimensionRenamesItsVariableInTheSameStep) {
  EquationList variables;
  // D1 is placed second, at index 1, so a lookup that simply took the first variable would fail.
  for (const char* name : {"Width", "D1"}) {
    auto record = std::make_unique<Equation>();
    record->name = name;
    ASSERT_TRUE(variables.Append(std::move(record)));
  }
  gVarList = &variables;
  struct Case {
    const char* why;
    int kind;
    const char* name;
    bool renamed;
  };
  const Case cases[] = {
      {"a dimension named as a variable", EntKind::kDimension, "D1", true},
      {"names are compared without case", EntKind::kDimension, "d1", true},
      {"a dimension that is no variable", EntKind::kDimension, "D7", false},
      {"a line named as a variable", EntKind::kLine, "D1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EntData* e = Entity(c.kind);
    e->SetName(c.name);
    EXPECT_EQ(FindDimensionVariable(e) != nullptr, c.renamed);
    EXPECT_TRUE(RenameEntity(e, "Depth"));
    EXPECT_STREQ(e->Name, "Depth");
    EXPECT_EQ(variables.At(1)->name, c.renamed ? "Depth" : "D1");
    doc.undo.PerformUndo(0);
    EXPECT_STREQ(e->Name, c.name);
    // Undo gives the variable the dimension's old name and its spelling. In the "d1" case D1
    // becomes Depth and then d1, not D1.
    EXPECT_EQ(variables.At(1)->name, c.renamed ? c.name : "D1");
    doc.undo.PerformRedo(0);
    EXPECT_EQ(variables.At(1)->name, c.renamed ? "Depth" : "D1");
    doc.undo.PerformUndo(0);
    // The list is shared by all cases, and the "d1" case leaves the other spelling behind, so the
    // name is set back for the next one.
    variables.At(1)->name = "D1";
  }
  EXPECT_FALSE(RenameDimensionVariable(nullptr, "X", RenameCaller::kContextMenu));
}

// A variable holds at most kNameSize - 1 characters. The dimension is cut to the same length,
// since the two are matched by name and a longer name on one side would break the pair.
TEST_F(EntityViewMenusTest, ADimensionAndItsVariableKeepTheNameAsFarAsAVariableHoldsIt) {
  EquationList variables;
  auto record = std::make_unique<Equation>();
  record->name = "D1";
  ASSERT_TRUE(variables.Append(std::move(record)));
  gVarList = &variables;
  EntData* dimension = Entity(EntKind::kDimension);
  dimension->SetName("D1");
  EXPECT_TRUE(RenameEntity(dimension, std::string(300, 'n')));
  const std::string kept(Equation::kNameSize - 1, 'n');
  EXPECT_EQ(variables.At(0)->name, kept);
  EXPECT_STREQ(dimension->Name, kept.c_str());
  EXPECT_EQ(FindDimensionVariable(dimension), variables.At(0));
  gVarList = nullptr;
}

// Checks the lookup from a pick record to an entity held inside the solid, and then that the menu
// shows this entity's name.
TEST_F(EntityViewMenusTest, PickedFaceFindsTheSolidsOwnEntityOfThatId) {
  auto* solid = Entity<SolidClass>(EntKind::kSolid);
  // The ids differ from the positions: id 7 sits at index 1. A lookup that took the hit number as
  // an index would miss it.
  for (int id : {4, 7}) {
    auto curve = std::make_unique<CurveClass>();
    curve->edgeId = id;
    solid->data.edgeCurves.push_back(std::move(curve));
  }
  EntData* line = Line({0, 0, 0}, {1, 0, 0});
  struct Case {
    const char* why;
    EntData* entity;
    std::uint8_t kind;
    std::int32_t hit;
    EntData* found;
  };
  const Case cases[] = {
      {"a face pick finds the entity of its id", solid, kHitFaces, 7, solid->data.edgeCurves[1].get()},
      {"an edge pick finds nothing", solid, 5, 7, nullptr},
      {"an id the solid does not hold", solid, kHitFaces, 9, nullptr},
      {"a line has no faces", line, kHitFaces, 7, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Leaves one record in the selection, so the result cannot come from the pick of an earlier
    // case.
    gSelect->DeselectAll(0);
    PickRecord record;
    record.Entity = c.entity;
    record.Kind = c.kind;
    record.Hits[0] = c.hit;
    record.HitCount = 1;
    gSelect->AddRecord(record, 1, 1);
    EXPECT_EQ(FindPickedFaceProps(c.entity), c.found);
  }
  EXPECT_EQ(FindPickedFaceProps(nullptr), nullptr);

  // The menu of one solid describes the entity of the picked face.
  auto* face = static_cast<CurveClass*>(solid->data.edgeCurves[1].get());
  face->SetName("Rim");
  const auto pickFace = [&] {
    gSelect->DeselectAll(0);
    PickRecord record;
    record.Entity = solid;
    record.Kind = kHitFaces;
    record.Hits[0] = 7;
    record.HitCount = 1;
    gSelect->AddRecord(record, 1, 1);
  };
  // Installing the menus replaces global hooks, so the former ones are kept and put back at the
  // end.
  const ContextMenuHooks saved = GetContextMenuHooks();
  InstallContextMenus();
  Answer(0, 0);
  pickFace();
  BuildSelectionMenu({solid}, nullptr, 0, 10, 10);
  // Only the curve is named "Rim" and the solid is not, so the text can come from nowhere but the
  // picked face.
  EXPECT_NE(std::find(top.begin(), top.end(), "Rim"), top.end());
  SetContextMenuHooks(saved);
}

}  // namespace
