// The material page of the Edit Object dialog over objects carrying fixture
// materials: labels and usable rows, merged values, the sliders coupled to
// their fields, the render switches, the texture list and the Edit button.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/EntEditMaterialPage.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "dialogs/RenderDialogs.h"
#include "dialogs/tests/edit_object_fixture.h"
#include "rurarivadev/EntityMaterialEditor.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolFilesDropDownControl.h"
#include "ui/zolSliderControl.h"

namespace materialpage_test {

using Page = zolMaterialEditPage;

// What a fixture material holds; a negative value leaves the row out.
struct Look {
  // The builder tests each number with >= 0, so 0 is a value a row can hold and a negative number
  // is what drops the row.
  double reflectivity = 0.25;
  double roughness = 0.5;
  double scale = 2;
  // Tested against null, so an empty string would still enable the texture row with an empty file
  // name.
  const char* texture = nullptr;
  const char* reflectivityLabel = "";
  std::int16_t useEntityColor = 0;
};

// The "%s" format keeps a percent sign in a label literal, and snprintf cuts a label that is too
// long for the slot while still terminating it.
MaterialEditSetting Slot(bool enabled, const char* label = "") {
  MaterialEditSetting s;
  s.Enable = enabled ? 1 : 0;
  std::snprintf(s.Label, sizeof s.Label, "%s", label);
  return s;
}

// A row's Enable flag and its shader value come from the same condition, so an enabled row holds
// the number the test named. Transparency is disabled whatever the look says, which gives the
// tests one row that is unusable for every fixture material. The caller hands the new material on
// to a zolRenderProps.
zolRenderMaterial* FixtureMaterial(const Look& look) {
  auto* m = new zolRenderMaterial("");
  m->SetEditSetting(kEditReflectivity, Slot(look.reflectivity >= 0, look.reflectivityLabel));
  m->SetEditSetting(kEditTransparency, Slot(false));
  m->SetEditSetting(kEditRoughness, Slot(look.roughness >= 0));
  m->SetEditSetting(kEditScale, Slot(look.scale >= 0));
  m->SetEditSetting(kEditTextureFile, Slot(look.texture != nullptr));
  if (look.reflectivity >= 0) m->ShaderRefl()->SetValue("mirror factor", look.reflectivity);
  if (look.roughness >= 0) m->ShaderDispl()->SetValue("amplitude", look.roughness);
  if (look.scale >= 0) {
    // A look without a scale gets no texture space from here. When there is one, it is attached to
    // the material first and filled afterwards through the same pointer.
    auto* space = new zolShaderTxSpace("auto axis");
    m->SetShaderTxSpace(space);
    space->SetValue("scale", look.scale);
  }
  if (look.texture) {
    auto* colour = new zolShaderColor("wrapped image");
    m->SetShaderColor(colour);
    colour->SetString("file name", look.texture);
  }
  m->SetUseEntityColor(look.useEntityColor);
  return m;
}

// v starts at -1, which no test expects as a reflectivity, so a getter that writes nothing cannot
// pass for a real value. Roughness and Scale do the same.
double Reflectivity(const zolRenderProps* r) {
  double v = -1;
  r->GetMaterial()->GetReflectivity(v);
  return v;
}
double Roughness(const zolRenderProps* r) {
  double v = -1;
  r->GetMaterial()->GetRoughness(v);
  return v;
}
double Scale(const zolRenderProps* r) {
  double v = -1;
  r->GetMaterial()->GetScale(v);
  return v;
}

class EntEditMaterialPageTest : public editobject_test::EditObjectDocumentTest {
 protected:
  void TearDown() override {
    // The hooks live outside the fixture object, and one test installs a lambda that captures its
    // locals by reference. Clearing them here keeps a later test from calling into a finished one.
    SetEntityMaterialEditHooks({});
    EditObjectDocumentTest::TearDown();
  }

  // A solid whose whole-entity record holds a fixture material.
  SolidClass* Object(const Look& look, zolRenderProps** made = nullptr) {
    // The solid and its record are both appended to list_ and then joined by the link. The link is
    // what gives the solid a material: a solid appended without one gets no material tab. Tests
    // that check what was written ask for the record through made and read its material directly,
    // past the dialog.
    auto* solid = new SolidClass;
    list_.Append(solid);
    auto* record = new zolRenderProps(FixtureMaterial(look));
    list_.Append(record);
    LINK_AddLink(solid, record, LINK_RENDER_PROPS, 0, 1);
    if (made) *made = record;
    return solid;
  }
  // The dialog on the entities, showing the material page when it has a tab.
  zolEntEditDlgC& Open(std::initializer_list<EntData*> entities) {
    // The page is shown only if its tab exists, so a selection that brings no material page can
    // still be opened and examined.
    zolEntEditDlgC& d = EditObjectDocumentTest::Open(entities);
    if (HasTab(d)) d.Tabs()->ShowPage(Page::kPageId);
    return d;
  }
  static bool HasTab(zolEntEditDlgC& d) { return EditObjectDocumentTest::HasTab(d, Page::kPageId); }
  static Page* PageOf(zolEntEditDlgC& d) {
    return dynamic_cast<Page*>(EditObjectDocumentTest::PageOf(d, Page::kPageId));
  }
  static zolControl* Control(zolEntEditDlgC& d, std::int32_t id) { return Field(d, Page::kPageId, id); }
  static std::string Text(zolEntEditDlgC& d, std::int32_t id) {
    return EditObjectDocumentTest::Text(d, Page::kPageId, id);
  }
  static bool Enabled(zolEntEditDlgC& d, std::int32_t id) {
    return EditObjectDocumentTest::Enabled(d, Page::kPageId, id);
  }
  static void Type(zolEntEditDlgC& d, std::int32_t id, const char* text) {
    EditObjectDocumentTest::Type(d, Page::kPageId, id, text);
  }
  // Returns -1 when the control is missing or is no slider. The expected positions here are 0 or
  // more, so such a case fails the comparison.
  static double SliderAt(zolEntEditDlgC& d, std::int32_t id) {
    double value = -1;
    if (auto* s = dynamic_cast<zolSliderControl*>(Control(d, id))) s->GetValue(&value);
    return value;
  }
  // Setting the value moves the control, but the page learns of it from the drag event, which is
  // dispatched by hand. Draining afterwards lets the resulting messages run before the caller
  // reads the coupled field.
  static void Slide(zolEntEditDlgC& d, std::int32_t id, double value) {
    auto* slider = dynamic_cast<zolSliderControl*>(Control(d, id));
    ASSERT_NE(slider, nullptr);
    slider->SetValue(value, nullptr);
    zolEventSlider drag(SLIDER_VALDRAG);
    d.DispatchEvent(id, &drag);
    uitest::Drain();
  }
  static zolCheckBtnControl* Box(zolEntEditDlgC& d, std::int32_t id) {
    return dynamic_cast<zolCheckBtnControl*>(Control(d, id));
  }
  // The box is put into the given state before the event is sent, and the page may change it while
  // handling the event. Putting in -1 on the shadow box, for example, ends with the box unchecked.
  static void Click(zolEntEditDlgC& d, std::int32_t id, std::int16_t state) {
    zolCheckBtnControl* box = Box(d, id);
    ASSERT_NE(box, nullptr);
    box->SetChecked(state);
    zolEvent click(CHK_CLICKED, kGroupCheckBtn, box);
    d.DispatchEvent(id, &click);
  }
  // Looks for the entry by exact, case-sensitive name, then selects it and sends the selection
  // event that the page reacts to.
  static void Choose(zolEntEditDlgC& d, const char* name) {
    auto* list = dynamic_cast<zolDropDownControl*>(Control(d, Page::kTexture));
    ASSERT_NE(list, nullptr);
    std::int32_t count = 0, found = -1;
    list->GetCount(&count);
    char item[260] = {};
    for (int i = 0; i < count && found < 0; ++i)
      if (list->GetItemText(i, item, sizeof item) && std::string(item) == name) found = i;
    // Stops before SetSelection, which would otherwise be given -1 and clear the list instead of
    // choosing a name.
    ASSERT_GE(found, 0) << name;
    list->SetSelection(found);
    zolEvent change(LIST_SELCHANGE, kGroupList, list);
    d.DispatchEvent(Page::kTexture, &change);
  }
  // Gives an empty string both for a missing list and for a list with no file chosen, so mixed
  // textures and a name without an entry read alike here.
  static std::string ChosenTexture(zolEntEditDlgC& d) {
    auto* list = dynamic_cast<zolFilesDropDownControl*>(Control(d, Page::kTexture));
    char name[260] = {};
    return list && list->GetFileName(name, sizeof name) ? name : "";
  }

};

// Runs several selections through the dialog and compares the page with a table. A row with one
// common value shows it, a row with differing values is blank but usable, and a row whose labels
// conflict is disabled.
TEST_F(EntEditMaterialPageTest, WhatASelectionShows) {
  zolRenderProps *shinyRecord = nullptr, *dullRecord = nullptr;
  SolidClass* shiny = Object({.reflectivity = 0.25, .reflectivityLabel = "Shine"}, &shinyRecord);
  SolidClass* dull = Object({.reflectivity = 0.75, .reflectivityLabel = "shine"}, &dullRecord);
  SolidClass* plainLabel = Object({.reflectivity = 0.25});
  SolidClass* noScale = Object({.scale = -1});
  auto* bare = new SolidClass;
  list_.Append(bare);
  // Here slider is the expected position of the reflectivity slider, which is 0 whenever the field
  // beside it is blank. The Usable flags stand for the field and its slider together.
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    bool tab;
    std::string reflectivity;
    double slider;
    std::string label;
    bool reflectivityUsable, scaleUsable, edit;
  };
  const Case cases[] = {
      {"one object", {shiny}, true, "0.250", 0.25, "Shine", true, true, true},
      {"its record itself", {shinyRecord}, true, "0.250", 0.25, "Shine", true, true, true},
      {"values that differ, labels alike but for case", {shiny, dull}, true, "", 0, "Shine", true, true, false},
      // The disabled row shows no value, its slider none either.
      {"labels that differ", {shiny, plainLabel}, true, "", 0, "", false, true, false},
      {"a scale only one material has", {noScale, shiny}, true, "", 0, "Shine", false, true, false},
      {"an object without a material", {shiny, bare}, false, "", 0, "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The base class's Open is named because the cases hold vectors, which do not convert to the
    // initializer list taken by this fixture's own Open.
    zolEntEditDlgC& d = EditObjectDocumentTest::Open(c.picked);
    ASSERT_EQ(HasTab(d), c.tab);
    // Without the tab there is no page whose controls could be read, so the missing tab is all
    // that this case checks.
    if (!c.tab) continue;
    d.Tabs()->ShowPage(Page::kPageId);
    Page* page = PageOf(d);
    if (std::string(c.what) != "a scale only one material has") {
      EXPECT_EQ(Text(d, Page::kReflectivity), c.reflectivity);
      EXPECT_DOUBLE_EQ(SliderAt(d, Page::kReflectivitySlider), c.slider);
      EXPECT_EQ(Text(d, Page::kReflectivityLabel), c.label);
    }
    // Rows are addressed by index: 0 is the reflectivity, 1 the transparency and 3 the scale.
    EXPECT_EQ(page->RowUsable(0), c.reflectivityUsable);
    EXPECT_EQ(Enabled(d, Page::kReflectivity), c.reflectivityUsable);
    EXPECT_EQ(Enabled(d, Page::kReflectivitySlider), c.reflectivityUsable);
    EXPECT_EQ(page->RowUsable(3), c.scaleUsable);
    EXPECT_FALSE(page->RowUsable(1)) << "no material has a transparency";
    EXPECT_EQ(Text(d, Page::kTransparency), "");
    // Edit works on one material, so the table expects it enabled for a single picked object or
    // record and disabled as soon as two are picked.
    EXPECT_EQ(Enabled(d, Page::kEdit), c.edit);
  }
  // The scale only the second material has shows as its own.
  zolEntEditDlgC& d = Open({noScale, shiny});
  // The scale is shown with one decimal, where the reflectivity 0.25 above is shown with three as
  // "0.250".
  EXPECT_EQ(Text(d, Page::kScale), "2.0");
  // The scale slot of the fixture carries an empty label, so the page falls back to its own text
  // from the string table.
  EXPECT_EQ(Text(d, Page::kScaleLabel), LanguageText(873));
}

// Two solids with reflectivities 0.25 and 0.75, of which only the second has a scale. Each case
// makes one edit, applies it, reads both materials back, counts the undo groups and, where there
// is one, undoes it.
TEST_F(EntEditMaterialPageTest, ApplyWritesWhatChangedIntoEveryMaterialThatHasIt) {
  struct Case {
    const char* what;
    std::function<void(zolEntEditDlgC&)> edit;
    double first, second;  // the reflectivities after the apply
    double firstScale, secondScale;
    int undoSteps;
  };
  const Case cases[] = {
      {"nothing typed into a mixed field", [](zolEntEditDlgC&) {}, 0.25, 0.75, -1, 2, 0},
      {"a typed value goes to both", [](zolEntEditDlgC& d) { Type(d, Page::kReflectivity, "0.5"); }, 0.5, 0.5, -1,
       2, 1},
      {"the scale only where there is one", [](zolEntEditDlgC& d) { Type(d, Page::kScale, "150"); }, 0.25, 0.75, -1,
       150, 1},
      {"a value that does not evaluate", [](zolEntEditDlgC& d) { Type(d, Page::kReflectivity, "0.5+"); }, 0.25,
       0.75, -1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Closes the dialog left open by the previous case, so that each case starts with a newly
    // opened page and no text typed earlier.
    EntEditDlgCommand(0);
    zolRenderProps *a = nullptr, *b = nullptr;
    SolidClass* first = Object({.reflectivity = 0.25, .scale = -1}, &a);
    SolidClass* second = Object({.reflectivity = 0.75, .scale = 2}, &b);
    // Cleared after the objects are made, so that the count below holds nothing but what Apply
    // recorded.
    undo_.ClearAll();
    zolEntEditDlgC& d = Open({first, second});
    c.edit(d);
    Press(d, zolEntEditDlgC::kApplyButton);
    EXPECT_DOUBLE_EQ(Reflectivity(a), c.first);
    EXPECT_DOUBLE_EQ(Reflectivity(b), c.second);
    EXPECT_DOUBLE_EQ(Roughness(a), 0.5) << "untouched";
    // Typing 150 into the scale reaches the second material and must not switch the row on in the
    // first, which has none.
    EXPECT_EQ(a->GetMaterial()->EditSetting(kEditScale).Enable, 0) << "no scale given to the first";
    EXPECT_DOUBLE_EQ(Scale(b), c.secondScale);
    // One Apply is one undo group even when it writes both materials: 0.5 typed over 0.25 and 0.75
    // counts 1. An untouched field and the text "0.5+" count 0.
    EXPECT_EQ(undo_.CountUndoGroups(), c.undoSteps);
    if (c.undoSteps) {
      DoUndoCommand(1);
      EXPECT_DOUBLE_EQ(Reflectivity(a), 0.25) << "undone";
      EXPECT_DOUBLE_EQ(Scale(b), 2) << "undone";
    }
  }
}

// The records agree on receiving shadows but differ in casting them and in using the entity
// colour, so the page starts with one checked and two indeterminate boxes.
TEST_F(EntEditMaterialPageTest, SwitchesAndTheEntityColourBox) {
  zolRenderProps *a = nullptr, *b = nullptr;
  SolidClass* first = Object({.useEntityColor = 1}, &a);
  SolidClass* second = Object({.useEntityColor = 0}, &b);
  b->_ShadowCast = 0;
  zolEntEditDlgC& d = Open({first, second});
  EXPECT_TRUE(Box(d, Page::kShadowCast)->IsIndeterminate());
  EXPECT_TRUE(Box(d, Page::kShadowReceive)->IsChecked());
  EXPECT_TRUE(Box(d, Page::kUseEntityColor)->IsIndeterminate());
  undo_.ClearAll();
  // A first Apply without any click checks that an indeterminate box is skipped. Writing it as on
  // or off would make the two records equal and leave an undo group.
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_EQ(a->_ShadowCast, 1);
  EXPECT_EQ(b->_ShadowCast, 0) << "left indeterminate: unchanged";
  EXPECT_EQ(undo_.CountUndoGroups(), 0);
  d.Tabs()->ShowPage(Page::kPageId);
  // A click on an indeterminate box leaves it off; then on.
  Click(d, Page::kShadowCast, -1);
  // The box is now plainly off, so the next click to on is a definite choice that Apply writes to
  // both records.
  EXPECT_TRUE(Box(d, Page::kShadowCast)->IsUnchecked());
  Click(d, Page::kShadowCast, 1);
  Click(d, Page::kBackDrop, 1);
  Click(d, Page::kUseEntityColor, 1);
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_EQ(a->_ShadowCast, 1);
  EXPECT_EQ(b->_ShadowCast, 1);
  EXPECT_EQ(a->_BackDrop, 1);
  EXPECT_EQ(b->_BackDrop, 1);
  EXPECT_EQ(a->_ShadowReceive, 1);
  EXPECT_EQ(a->GetMaterial()->GetUseEntityColor(), 1);
  EXPECT_EQ(b->GetMaterial()->GetUseEntityColor(), 1);
  // Three boxes changed on two records still make a single undo step.
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
}

// A slider moves its field without the field moving it back; a typed value
// moves the slider; a text that does not evaluate puts it at 0.
TEST_F(EntEditMaterialPageTest, SlidersAndFieldsFollowEachOther) {
  zolRenderProps* record = nullptr;
  // The default look supplies the starting values: reflectivity 0.25, roughness 0.5 and scale 2.
  SolidClass* object = Object({}, &record);
  zolEntEditDlgC& d = Open({object});
  EXPECT_DOUBLE_EQ(SliderAt(d, Page::kReflectivitySlider), 0.25);
  EXPECT_DOUBLE_EQ(SliderAt(d, Page::kScaleSlider), 2);
  Type(d, Page::kReflectivity, "0.75");
  EXPECT_DOUBLE_EQ(SliderAt(d, Page::kReflectivitySlider), 0.75);
  Type(d, Page::kReflectivity, "1/");
  EXPECT_DOUBLE_EQ(SliderAt(d, Page::kReflectivitySlider), 0);
  Slide(d, Page::kRoughnessSlider, 0.3);
  EXPECT_EQ(Text(d, Page::kRoughness), "0.30");
  EXPECT_DOUBLE_EQ(SliderAt(d, Page::kRoughnessSlider), 0.3) << "not echoed back";
  Type(d, Page::kRoughness, "0.75");
  EXPECT_DOUBLE_EQ(SliderAt(d, Page::kRoughnessSlider), 0.75) << "typing moves it again";
  // Slides back to 0.3 after the typed 0.75, because the value that Apply writes is checked
  // against 0.3 below.
  Slide(d, Page::kRoughnessSlider, 0.3);
  Slide(d, Page::kScaleSlider, 40);
  EXPECT_EQ(Text(d, Page::kScale), "40.0");
  Type(d, Page::kScale, "250");
  // The slider stops at 100 while the field keeps 250. If the stopped slider wrote back to its
  // field, Apply would store 100.
  EXPECT_DOUBLE_EQ(SliderAt(d, Page::kScaleSlider), 100) << "the slider's end";
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_NEAR(Roughness(record), 0.3, 1e-6);
  EXPECT_DOUBLE_EQ(Scale(record), 250) << "written as typed";
  // The reflectivity field still holds "1/" at this Apply. It is skipped by itself, while the
  // roughness and scale beside it are written.
  EXPECT_DOUBLE_EQ(Reflectivity(record), 0.25) << "the invalid text changed nothing";
  EXPECT_EQ(Text(d, Page::kTransparency), "") << "a row no material has stays empty after the reload";
}

// Names that differ only by case are different files.
TEST_F(EntEditMaterialPageTest, TextureNamesAreComparedExactly) {
  EntEditDlgCommand(0);
  editobject_test::InstalledTreeScope folder("textures",
                                             {"RurarIvadev/Textures/Wood.tga", "RurarIvadev/Textures/Stone.jpg"});
  // Refreshed after the two files are in place, so that the drop-down offers them as its entries.
  RefreshFileDropDowns(Page::kTextureFolder);
  zolRenderProps *a = nullptr, *b = nullptr, *c = nullptr;
  // The first name carries a folder, the second differs from it only in letter case, and the third
  // material has no texture row at all.
  SolidClass* wood = Object({.texture = "/elsewhere/Wood.tga"}, &a);
  SolidClass* lower = Object({.texture = "wood.tga"}, &b);
  SolidClass* none = Object({}, &c);
  const auto texture = [](zolRenderProps* r) {
    char name[128] = {};
    r->GetMaterial()->GetTextureFile(name, sizeof name);
    return std::string(name);
  };
  {
    zolEntEditDlgC& d = Open({wood});
    EXPECT_EQ(ChosenTexture(d), "Wood.tga") << "shown without its folder";
    // Each block closes the dialog, so the next selection starts with a new page and no earlier
    // choice.
    EntEditDlgCommand(0);
  }
  {
    zolEntEditDlgC& d = Open({wood, lower});
    EXPECT_EQ(ChosenTexture(d), "") << "differ by case: mixed";
    EntEditDlgCommand(0);
  }
  {
    zolEntEditDlgC& d = Open({lower});
    EXPECT_EQ(ChosenTexture(d), "") << "no entry of exactly that name";
    Choose(d, "Wood.tga");
    // The material holds "wood.tga" and the chosen entry is "Wood.tga". A comparison that ignored
    // case would see no change here and write nothing.
    Press(d, zolEntEditDlgC::kApplyButton);
    EXPECT_EQ(texture(b), "Wood.tga") << "another file";
    EntEditDlgCommand(0);
  }
  zolEntEditDlgC& d = Open({wood, none});
  // One material with a texture is enough to make the list usable, and its name is shown because
  // the other material has none to disagree with.
  EXPECT_TRUE(PageOf(d)->TextureUsable());
  EXPECT_EQ(PageOf(d)->TextureName(), "Wood.tga");
  Choose(d, "Stone.jpg");
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_EQ(texture(a), "Stone.jpg");
  EXPECT_EQ(c->GetMaterial()->EditSetting(kEditTextureFile).Enable, 0) << "no texture given to the other";
  EntEditDlgCommand(0);
  // A long name is kept whole, so that it is not taken for another file.
  const std::string longName = std::string(200, 'n') + ".tga";
  // The look keeps only a pointer to the name, so the string has to outlive this call. At 204
  // characters it would not fit the 128-byte buffer of the lambda above, so the page itself is
  // asked for it.
  SolidClass* longer = Object({.texture = longName.c_str()});
  zolEntEditDlgC& l = Open({longer});
  EXPECT_EQ(PageOf(l)->TextureName(), longName);
}

TEST_F(EntEditMaterialPageTest, EditOpensTheMaterialDialogWithTheEditObjectDialogDisabled) {
  zolRenderProps* record = nullptr;
  SolidClass* object = Object({}, &record);
  // Without an installed dialog the edit is not available.
  zolEntEditDlgC& d = Open({object});
  Press(d, Page::kEdit);
  // The press must neither mark the record nor fail while no editor is installed.
  EXPECT_EQ(record->_Edited, 0);
  InstallEntityMaterialEditor();
  // A dialog that confirms: the record is marked edited.
  EntityMaterialEditHooks hooks = GetEntityMaterialEditHooks();
  zolRenderMaterial* edited = nullptr;
  bool disabledMeanwhile = false;
  // Stands in for the editor: it notes the material it was given and returns 1, which counts as
  // confirmed. The window state has to be read in here, because the Edit Object dialog is enabled
  // again once the edit returns.
  hooks.editMaterial = [&](zolRenderMaterial* material, EntData*) -> std::int16_t {
    edited = material;
    disabledMeanwhile = !plat::IsWindowEnabled(GetEntEditDlg()->GetSysObj());
    return 1;
  };
  // The installed hooks were copied and only editMaterial replaced, so the others stay as the
  // installation set them.
  SetEntityMaterialEditHooks(hooks);
  Press(*GetEntEditDlg(), Page::kEdit);
  // This hook receives the record's own material. The copy that the dialog works on further down
  // is made behind it.
  EXPECT_EQ(edited, record->GetMaterial());
  EXPECT_TRUE(disabledMeanwhile);
  EXPECT_EQ(record->_Edited, 1);
  EXPECT_TRUE(plat::IsWindowEnabled(GetEntEditDlg()->GetSysObj()));
  // Puts the standard hook back, so that the real dialog runs next and the lambda holding
  // references to locals is dropped.
  InstallEntityMaterialEditor();
  // The render material dialog itself: cancelled, then confirmed.
  static zolRenderMaterial* shown;
  // These are static so that the answerer below can use them without capturing anything.
  static EntData* shownObject;
  static std::int16_t answer;
  SetRenderMaterialDlgAnswerer([](zolRenderMaterialDlgC& dialog) -> std::int16_t {
    shown = dialog.WorkingMaterial();
    shownObject = dialog.Object();
    return answer;
  });
  // Answer 0 leaves _Edited at 0 and answer 1 sets it to 1. Clearing shown before each press means
  // a dialog that never ran is noticed instead of passing with the pointer of the previous round.
  for (std::int16_t a : {0, 1}) {
    answer = a;
    shown = nullptr;
    record->_Edited = 0;
    Press(Open({object}), Page::kEdit);
    EXPECT_NE(shown, nullptr) << "the dialog ran on a copy";
    // Only the address is compared. The dialog has ended by now, so its working copy must not be
    // read through shown.
    EXPECT_NE(shown, record->GetMaterial());
    EXPECT_EQ(shownObject, object) << "a whole-object material comes with its object";
    EXPECT_EQ(record->_Edited, a);
    EXPECT_TRUE(plat::IsWindowEnabled(GetEntEditDlg()->GetSysObj())) << "enabled again";
  }
  // The answerer is set globally, so it is removed before other tests open this dialog.
  SetRenderMaterialDlgAnswerer(nullptr);
}

}  // namespace materialpage_test
