/*
 * Checks what one pick with the eye dropper carries from a source entity to its targets, and that
 * the whole pick is a single undo step. Four global switches, in the order pen pattern, colour,
 * render style and layer, decide what is copied between lines and bodies, while texts and
 * dimensions take over their style and keep their own content or angle. Most tests set the
 * switches, build a source and a target with different values, apply the pick and then undo it.
 * The filter dialog is answered by a callback that writes the same switches.
 */
#include "cad_entities/core/commands/EyeDropper.h"

#include <string>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/commands/RenderStyleCopy.h"
#include "dialogs/zolEyeDropperFiltersDlgC.h"
#include "dimensions/DimenClass.h"
#include "drafting/TextClass.h"
#include "selection_command_fixture.h"

namespace {

using zoltest::SelectionCommandTest;

class EyeDropperTest : public SelectionCommandTest {
 protected:
  void TearDown() override {
    CloseEyeDropperFilters();
    // The switches and the dialog are global, so each test hands them on with the dialog closed
    // and everything switched on.
    EyeDropperFlags() = {1, 1, 1, 1};
    SetEyeDropperFiltersAnswerer(nullptr);
    SelectionCommandTest::TearDown();
  }
};

TEST_F(EyeDropperTest, EachSwitchCopiesItsOwnAttribute) {
  struct Case {
    std::array<short, 4> flags;
    bool pattern, color, layer;
  };
  const LayerId sourceLayer = gLayers->CreateLayer("Source", 0, false);
  // The mixed cases show that the switches do not affect each other: {0, 1, 0, 1} copies colour
  // and layer and leaves the pattern alone.
  for (const Case c : {Case{{1, 1, 1, 1}, true, true, true}, Case{{1, 0, 0, 0}, true, false, false},
                       Case{{0, 1, 0, 1}, false, true, true}, Case{{0, 0, 0, 0}, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.flags[0] << c.flags[1] << c.flags[2] << c.flags[3]);
    EyeDropperFlags() = c.flags;
    EntData* source = Line({0, 0, 0}, {1, 0, 0});
    source->Header.Pen.SetPattern(4);
    source->Header.Pen.SetColor(RGBColor{200, 10, 10});
    source->Header.LayerId = static_cast<std::int16_t>(sourceLayer);
    EntData* target = Line({0, 1, 0}, {1, 1, 0});
    target->Header.Pen.SetPattern(1);
    target->Header.Pen.SetColor(RGBColor{1, 2, 3});
    const short targetLayer = target->GetLayer();
    // The source is among the picked entities on purpose and must come through unchanged.
    ApplyEyeDropperToPick(source, {target, source});
    EXPECT_EQ(target->Header.Pen.GetPattern() == 4, c.pattern);
    EXPECT_EQ(target->Header.Pen.GetColor() == (RGBColor{200, 10, 10}), c.color)
        << "the pen alone keeps the target's colour";
    EXPECT_EQ(target->GetLayer() == static_cast<short>(sourceLayer), c.layer);
    EXPECT_EQ(source->Header.Pen.GetPattern(), 4) << "the source itself is left alone";
    const bool anyChange = c.pattern || c.color || c.layer;
    // With every switch off nothing was copied, so an undo here would take back some earlier step
    // instead.
    if (anyChange) {
      DoUndoCommand(0);
      EXPECT_EQ(target->Header.Pen.GetPattern(), 1) << "one pick is one undo step";
      EXPECT_EQ(target->GetLayer(), targetLayer);
    }
  }
}

TEST_F(EyeDropperTest, TextsTakeTheSourcesStyleWhateverTheSwitches) {
  // All on and all off must give the same result, which shows that the switches have no say over
  // texts.
  for (const std::array<short, 4> flags : {std::array<short, 4>{1, 1, 1, 1}, std::array<short, 4>{0, 0, 0, 0}}) {
    SCOPED_TRACE(flags[0]);
    EyeDropperFlags() = flags;
    auto* source = Entity<TextClass>(EntKind::kText, TextClass::kFixed);
    source->SetFontId(7);
    source->SetStyleBits(3);
    source->SetSize(0.5, true);
    source->SetAngle(30);
    auto* target = Entity<TextClass>(EntKind::kText, TextClass::kFixed);
    target->SetFontId(2);
    target->SetSize(2.0, true);
    target->SetAngle(90);
    ApplyEyeDropperToPick(source, {target});
    EXPECT_EQ(target->GetFontIndex(), 7);
    EXPECT_EQ(target->GetStyleBits(), 3);
    EXPECT_DOUBLE_EQ(target->GetSize(true), 0.5);
    EXPECT_FLOAT_EQ(target->GetAngle(), 90.0f) << "the angle stays the target's";
    DoUndoCommand(0);
    EXPECT_EQ(target->GetFontIndex(), 2) << "one undo step gives the old style back";
    EXPECT_DOUBLE_EQ(target->GetSize(true), 2.0);
  }
}

// The target's style is never set here, so the 3 decimal places after undo are those it was
// created with.
TEST_F(EyeDropperTest, DimensionsTakeTheSourcesStyleAndKeepTheirTexts) {
  auto* source = Entity<DimenClass>(EntKind::kDimension, 77);
  source->Style.DecimalPlaces = 1;
  source->Style.FontHeight = 0.5;
  source->SetText("S #");
  auto* target = Entity<DimenClass>(EntKind::kDimension, 77);
  target->SetText("T #");
  ApplyEyeDropperToPick(source, {target});
  EXPECT_EQ(target->Style.DecimalPlaces, 1);
  // The new font height has to reach the dimension's text items too, not just its style record.
  EXPECT_DOUBLE_EQ(target->GetItem(DimenClass::kSlotPrefix)->GetSize(true), 0.5);
  EXPECT_EQ(target->GetText(), "T #") << "the texts stay the target's";
  DoUndoCommand(0);
  EXPECT_EQ(target->Style.DecimalPlaces, 3) << "one undo step gives the old style back";
  EXPECT_EQ(target->GetText(), "T #");
}

TEST_F(EyeDropperTest, TheOpenFilterDialogWithEverySwitchOffStopsTheTool) {
  EXPECT_EQ(CheckEyeDropperFilters(), 1) << "no dialog: every switch counts as set";
  SetEyeDropperFiltersAnswerer([](std::array<short, 4>& switches) { switches = {0, 0, 0, 0}; });
  // The answerer would set every switch to 0, so a first switch still at 1 proves that it was not
  // called.
  EXPECT_EQ(OpenEyeDropperFilters(1), 1);
  EXPECT_EQ(EyeDropperFlags()[0], 1) << "Ctrl with Shift does not open it";
  OpenEyeDropperFilters(0);
  EXPECT_EQ(EyeDropperFlags(), (std::array<short, 4>{0, 0, 0, 0}));
  // The tool stops only when the dialog is open and all switches are off. One switch back on is
  // enough to let it go on.
  EXPECT_EQ(CheckEyeDropperFilters(), 0);
  EyeDropperFlags()[kDropLayer] = 1;
  EXPECT_EQ(CheckEyeDropperFilters(), 1);
}

// A body with a render property record named after its material.
EntData* StyledBody(SelectionCommandTest* test, int kind, const char* material) {
  EntData* body = test->Entity(kind);
  if (material) {
    EntData* record = test->Entity(EntKind::kRenderProps);
    record->SetName(material);
    LINK_AddLink(body, record, 87, 0, 1);
  }
  return body;
}

// A body without a style and a style without a name both give an empty string, so the comparison
// never meets a null.
const char* StyleName(EntData* body) {
  const EntData* style = AttachedRenderStyle(body);
  return style && style->Name ? style->Name : "";
}

// The target starts with "Oak" in every case. It keeps it when the switch is off or the source has
// no style, and otherwise gets a new record.
TEST_F(EyeDropperTest, TheRenderSwitchGivesTheTargetItsOwnCopyOfTheSourcesStyle) {
  struct Case {
    short renderSwitch;
    int sourceKind, targetKind;
    const char* sourceStyle;  // null: none
    const char* expected;
  };
  const Case cases[] = {
      {1, EntKind::kSolid, EntKind::kSolid, "Brass", "Brass"},
      {1, EntKind::kKernelSurface, EntKind::kSolid, "Glass", "Glass"},
      {1, EntKind::kSolid, EntKind::kKernelSurface, "Brass", "Brass"},
      {0, EntKind::kSolid, EntKind::kSolid, "Brass", "Oak"},
      {1, EntKind::kSolid, EntKind::kSolid, nullptr, "Oak"},
      {1, EntKind::kLine, EntKind::kSolid, nullptr, "Oak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.renderSwitch << " " << c.sourceKind << " " << c.targetKind << " "
                                    << (c.sourceStyle ? c.sourceStyle : "-"));
    EyeDropperFlags() = {0, 0, c.renderSwitch, 0};
    EntData* source = StyledBody(this, c.sourceKind, c.sourceStyle);
    EntData* target = StyledBody(this, c.targetKind, "Oak");
    EntData* old = AttachedRenderStyle(target);
    // Counted after the bodies are built, so the difference of one belongs to the pick alone.
    const int groups = gUndo->CountUndoGroups();
    ApplyEyeDropperToPick(source, {target});
    EXPECT_STREQ(StyleName(target), c.expected);
    if (c.sourceStyle) {
      EXPECT_STREQ(StyleName(source), c.sourceStyle) << "the source keeps its own";
    }
    const bool copied = std::string(c.expected) != "Oak";
    // The remaining checks concern a replaced record, and where "Oak" stays there is none.
    if (!copied) continue;
    EXPECT_NE(AttachedRenderStyle(target), AttachedRenderStyle(source)) << "a copy, not a shared record";
    EXPECT_NE(old->Header.Deleted, 0) << "the replaced record goes";
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
    DoUndoCommand(0);
    EXPECT_EQ(AttachedRenderStyle(target), old) << "one undo step brings the old style back";
    EXPECT_EQ(old->Header.Deleted, 0);
  }
}

}  // namespace
