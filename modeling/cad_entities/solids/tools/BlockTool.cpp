/*
 * Builds block solids from points and sizes the user gives, and rebuilds them when numbers are
 * typed into the data-entry bar. A running mode loops through ReadInput, NormalisePoints,
 * Construct and Commit, while the handler attached for that mode parses the bar's texts and alters
 * the bound block or makes one. Both paths share gBlockSizes, the sizes offered next, and gFields,
 * the layout and values the bar shows; each handler must make sure gFields has its own layout
 * before it indexes the values. Editing a selected block is a separate path with a three-field
 * layout and finds its block by entity id.
 */
#include "cad_entities/solids/tools/BlockTool.h"

#include <array>
#include <cmath>
#include <new>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/BoxDrag.h"
#include "cad_entities/solids/tools/PrimitiveToolFrame.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "math/XformBuilders.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// Slots are length, width and height in that order. The modes and the selected-block editor all
// read and write them, so a size typed or dragged in one mode is offered in the next.
double gBlockSizes[3] = {1.0, 1.0, 1.0};
std::int16_t gBlockFirstRun = 1;

namespace {

constexpr std::uint8_t kDefaultMode = 2;
// CheckSizes compares magnitudes with this, so a typed -2 passes and 0 does not; the dragged
// height in ReadInput is compared with its sign.
constexpr double kLeastSize = 1e-6;
// The field of the box drag's height in mode 2.
constexpr int kHeightField = 5;
constexpr std::uint32_t kSizeMessage = 4652, kBlockTitle = 2388, kNotNumberMessage = 7074;
constexpr std::uint32_t kCreateUndo = 1067, kDragPrompt = 1068;
constexpr std::uint32_t kLengthLabel = 303, kBlockWidthLabel = 647, kBlockHeightLabel = 648;

// Indexed by mode. Labels and kinds run in bar field order, and the code below counts on that
// order: the sizes start at field 3 in modes 0 and 2 and at field 6 in mode 1, where fields 3 to 5
// hold the axis. Moving a field here means changing those indices too.
const PrimitiveModeSetup kBlockToolModes[3] = {
    {3353, 1, 6, 3, {134, 135, 136, kLengthLabel, kBlockWidthLabel, kBlockHeightLabel}, {5, 6, 7, 11, 11, 11},
     BlockTool_OnValues0, 1061, 1062},
    {3354, 2, 8, 6, {134, 135, 136, 150, 151, 152, kLengthLabel, kBlockWidthLabel}, {5, 6, 7, 8, 9, 10, 11, 11},
     BlockTool_OnValues1, 1063, 1064},
    {3355, 0, 6, 3, {134, 135, 136, kLengthLabel, kBlockWidthLabel, kBlockHeightLabel}, {5, 6, 7, 11, 11, 11},
     BlockTool_OnValues2, 1065, 1066},
};

// The fields the bar shows for the running pass.
PrimitiveFields gFields;
// Zero means no block is being edited. An id is kept instead of a pointer, so a block deleted
// meanwhile is simply not found by BlockTool_EditedBlock.
std::int32_t gEditedBlockId = 0;

// The running pass's fields, or the mode's own when values are typed
// outside a pass of that mode.
PrimitiveFields& FieldsFor(const PrimitiveModeSetup& setup) {
  // The count and the fourth kind tell the layouts apart: mode 1 has eight fields and the
  // selected-block layout has three. Modes 0 and 2 have the same count and kinds, so each accepts
  // the other's fields with their values.
  if (gFields.count != setup.count || gFields.kinds[3] != setup.kinds[3]) gFields = PrimitiveModeFields(setup);
  return gFields;
}

void BlockToolMessage(std::uint32_t text) { PrimitiveMessage(text, kBlockTitle); }

// Reads the first count field texts over the values; a text that is no
// finite number keeps the value before and is reported once.
bool ReadFields(const DataEntryTexts& texts, int count, std::array<double, kDataEntryFields>& values) {
  bool refused = false;
  for (int i = 0; i < count && i < kDataEntryFields; ++i)
    if (!ParseBarNumber(texts[i], kDataEntryTextSize, &values[static_cast<std::size_t>(i)])) refused = true;
  if (refused) BlockToolMessage(kNotNumberMessage);
  return refused;
}

// Sizes below the least one fall back to the remembered size of their slot.
bool CheckSizes(std::array<double, kDataEntryFields>& values, int firstField, int sizes) {
  // Field firstField + s belongs to slot s. In mode 1 the call with 6 and 2 tests values[6]
  // against slot 0 and values[7] against slot 1; a typed 0 for the length with 1.5 remembered
  // becomes 1.5. Callers must run this before they store into gBlockSizes, or the fallback would
  // be lost.
  bool small = false;
  for (int s = 0; s < sizes; ++s) {
    double& v = values[static_cast<std::size_t>(firstField + s)];
    if (std::fabs(v) < kLeastSize) {
      v = gBlockSizes[s];
      small = true;
    }
  }
  if (small) BlockToolMessage(kSizeMessage);
  return small;
}

// The bound block of the mode's subtype; any other entity does not count.
SolidClass* BoundBlock(std::uint8_t subtype) {
  auto* solid = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  return solid && solid->Header.SubType == subtype ? solid : nullptr;
}

// The bound block recorded for its change, or a new default block of the
// subtype appended and recorded for its creation; null when none can be made.
SolidClass* BlockToChange(const PrimitiveModeSetup& setup, std::uint8_t subtype) {
  if (SolidClass* bound = BoundBlock(subtype)) {
    bound->Draw(4);
    // Recorded before the caller changes points or sizes, so that undo has the old state to return
    // to.
    RecordPrimitiveUndo(bound, setup.modifyUndo, 6);
    return bound;
  }
  // The new block still has its default geometry when it is returned; the caller sets points and
  // sizes and then rebuilds it.
  auto* block = new (std::nothrow) BlockClass(subtype);
  if (!block || !gEntList || !gEntList->Append(block)) {
    // A block the list did not take still belongs to this function. Deleting null, after a failed
    // allocation, does nothing.
    delete block;
    return nullptr;
  }
  RecordPrimitiveUndo(block, setup.createUndo, 3);
  return block;
}

// Work-plane coordinates of the points, per-axis minimum and maximum of the
// first two, the third a copy of the maximum lifted to the old third point
// on the first axis where the two agree.
void NormalisePoints(Pt3D p[3]) {
  // Example with plane points (5,1,0), (2,4,0) and (2,4,3): the low corner is (2,1,0) and the high
  // one (5,4,0). X and Y differ and Z agrees, so the third point becomes (5,4,3). Without a work
  // plane the same steps run on model coordinates.
  Pt3D q[3];
  for (int i = 0; i < 3; ++i) q[i] = gWorkPlane ? gWorkPlane->ModelToPlane(p[i]) : p[i];
  // A height of exactly zero is replaced by the base's extent, read from the points as picked
  // because p is overwritten at the end. X values 1 and 4 give 3; Y is used only when the X values
  // are equal.
  if (gBlockSizes[2] == 0.0)
    gBlockSizes[2] = p[0].x != p[1].x ? std::fabs(p[0].x - p[1].x) : std::fabs(p[0].y - p[1].y);
  const Pt3D low{std::min(q[0].x, q[1].x), std::min(q[0].y, q[1].y), std::min(q[0].z, q[1].z)};
  const Pt3D high{std::max(q[0].x, q[1].x), std::max(q[0].y, q[1].y), std::max(q[0].z, q[1].z)};
  Pt3D third = high;
  if (q[0].x == q[1].x)
    third.x = q[2].x;
  else if (q[0].y == q[1].y)
    third.y = q[2].y;
  else if (q[0].z == q[1].z)
    third.z = q[2].z;
  const Pt3D out[3] = {low, high, third};
  for (int i = 0; i < 3; ++i) p[i] = gWorkPlane ? gWorkPlane->PlaneToModel(out[i].x, out[i].y, out[i].z) : out[i];
}

void ApplyFirstRunDefaults() {
  // One size fills all three slots; a result that is not positive leaves the remembered sizes
  // alone.
  if (const double size = PrimitiveFirstRunSize(gBlockFirstRun); size > 0)
    gBlockSizes[0] = gBlockSizes[1] = gBlockSizes[2] = size;
}

void SetupModeButtons() {
  static constexpr short kPictures[3] = {5020, 5021, 5022};
  static constexpr std::uint32_t kTips[3] = {1069, 1070, 1071};
  SetupPrimitiveModeButtons(LastBlockSelect, kPictures, kTips);
}

// Returns null when the allocation fails. Each mode reads only part of its input: mode 0 the first
// point and all three sizes, mode 1 two points with length and width, mode 2 two points, the
// height and the two frame vectors.
SolidClass* Construct(std::uint8_t mode, Pt3D p[3], const Pt3D frame[3]) {
  BlockClass* block = nullptr;
  if (mode == 0) {
    block = new (std::nothrow) BlockClass(&p[0], gBlockSizes[0], gBlockSizes[1], gBlockSizes[2]);
    Pt3D snap[3];
    if (block && gSCData && gSCData->GetSnapFrame(snap)) {
      block->SetAxes(snap);
      // The axes are set after construction, so the body has to be built again to follow them.
      block->Rebuild();
    }
  } else if (mode == 1) {
    block = new (std::nothrow) BlockClass(&p[0], &p[1], gBlockSizes[0], gBlockSizes[1]);
  } else {
    block = new (std::nothrow) BlockClass(&p[0], &p[1], gBlockSizes[2], &frame[0], &frame[1]);
  }
  return block;
}

// Appends a block that has a body, shows it in the bar and records it; a
// block without one is dropped and the bar let go.
void Commit(std::uint8_t mode, SolidClass* block) {
  // Ownership is settled here: a block that was not appended is deleted, and the bar must not stay
  // bound to it.
  if (!AppendPrimitive(block)) {
    delete block;
    DataEntryBar_ShowEntity(0);
    return;
  }
  ShowPrimitive(block);
  const Pt3D p0 = primitive_geometry::Point(block, 0);
  // Cleared first because the modes fill different numbers of fields, and values of an earlier
  // block must not remain.
  gFields.values.fill(0);
  gFields.values[0] = p0.x, gFields.values[1] = p0.y, gFields.values[2] = p0.z;
  const auto& params = block->data.params;
  if (mode == 1) {
    // Mode 1 shows the axis as a difference: points (1,1,0) and (1,1,4) fill fields 3 to 5 with 0,
    // 0, 4.
    const Pt3D d = primitive_geometry::Point(block, 1) - p0;
    gFields.values[3] = d.x, gFields.values[4] = d.y, gFields.values[5] = d.z;
    gFields.values[6] = params[0], gFields.values[7] = params[1];
  } else {
    for (int i = 0; i < 3; ++i) gFields.values[static_cast<std::size_t>(3 + i)] = params[static_cast<std::size_t>(i)];
  }
  // Read back from the block, so the next pass offers what was really built, including sizes that
  // came from a drag. In mode 1 the third slot then sets the default offset along the work plane's
  // third axis in ReadInput.
  for (int i = 0; i < 3; ++i) gBlockSizes[i] = params[static_cast<std::size_t>(i)];
  ShowPrimitiveFields(gFields);
  DataEntryBar_Update(block);
  RecordPrimitiveUndo(block, kCreateUndo, 3);
}

// Reads the pass's input; false when the tool changed meanwhile.
bool ReadInput(std::uint8_t mode, Pt3D p[3], Pt3D frame[3], bool* built) {
  if (mode == 1) {
    const PrimitiveBaseInput read = ReadPrimitiveBaseAndPoint(p, gFields, gBlockSizes[2] * WorkPlaneAxis(2));
    // Input that ended without its points ends the tool.
    if (read == PrimitiveBaseInput::kNone || read == PrimitiveBaseInput::kShort) ToolChanged = 1;
    *built = read == PrimitiveBaseInput::kRead;
    return !PrimitiveToolStopped();
  }
  if (mode < 2) {
    // Input that ended without its points ends the tool.
    if (ReadPrimitivePoints(kBlockToolModes[mode].points, p) < kBlockToolModes[mode].points && !PrimitiveToolStopped())
      ToolChanged = 1;
    return !PrimitiveToolStopped();
  }
  const double before = gBlockSizes[2];
  double height = gBlockSizes[2];
  if (!BoxDragInput(static_cast<int>(kDragPrompt), p, &height, frame, kHeightField)) return false;
  // A drag that gives no usable height keeps the earlier one: with 2 remembered, a height of 0 or
  // of -3 leaves 2.
  gBlockSizes[2] = height < kLeastSize ? before : height;
  return !PrimitiveToolStopped();
}

}  // namespace

void BlockTool() {
  ApplyFirstRunDefaults();
  // A remembered mode outside the three falls back before the buttons are set up, so that they and
  // the loop start from the same mode.
  if (LastBlockSelect > 2) LastBlockSelect = kDefaultMode;
  SetupModeButtons();
  RunPrimitiveModes(LastBlockSelect, kDefaultMode, BlockTool_Run);
}

void BlockTool_Run(std::uint8_t mode) {
  if (mode > 2) return;
  const PrimitiveModeSetup& setup = kBlockToolModes[mode];
  gFields = PrimitiveModeFields(setup);
  // The bar starts at the work plane's origin with the remembered sizes, so its fields hold usable
  // numbers before the first point is given.
  gFields.SetPoint(0, WorkPlaneOrigin());
  if (mode == 1) {
    gFields.values[6] = gBlockSizes[0], gFields.values[7] = gBlockSizes[1];
  } else {
    for (int i = 0; i < 3; ++i) gFields.values[static_cast<std::size_t>(3 + i)] = gBlockSizes[i];
  }
  StartPrimitiveBar(setup, gFields);
  while (true) {
    ShowStatusText(1, static_cast<int>(setup.prompt));
    Pt3D points[3]{};
    Pt3D frame[3]{};
    bool built = true;
    if (!ReadInput(mode, points, frame, &built)) break;
    if (!built) continue;
    // Mode 0 builds from its first point alone. Normalising it would take the minimum with the
    // zeroed second point and, without a work plane, move a pick at (5,1,0) to the origin.
    if (mode >= 1) NormalisePoints(points);
    Commit(mode, Construct(mode, points, frame));
  }
  // Every way out of the loop passes here, so typed values no longer reach this mode's handler
  // once the pass is over.
  DataEntryBar_SetHandler(nullptr, 1);
}

void BlockTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kBlockToolModes[0];
  FieldsFor(setup);
  const bool refused = ReadFields(texts, setup.count, gFields.values);
  const bool small = CheckSizes(gFields.values, 3, 3);
  // Stored before the flag is looked at, because remembering the sizes is all that flag 1 asks
  // for.
  for (int i = 0; i < 3; ++i) gBlockSizes[i] = gFields.values[static_cast<std::size_t>(3 + i)];
  if (flag == 1) {
    // The bar shows what was kept in place of a refused value.
    if (refused || small) ShowPrimitiveFields(gFields);
    return;
  }
  if (SolidClass* block = BlockToChange(setup, primitive_subtypes::kBlock)) {
    const Pt3D p0{gFields.values[0], gFields.values[1], gFields.values[2]};
    block->AssignPoints(&p0, 1);
    for (int i = 0; i < 3; ++i) block->data.params[static_cast<std::size_t>(i)] = gBlockSizes[i];
    RebuildPrimitive(block);
  }
  ShowPrimitiveFields(gFields);
}

void BlockTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kBlockToolModes[1];
  // Works on a copy, so an axis refused below leaves gFields and the remembered sizes as they
  // were.
  std::array<double, kDataEntryFields> values = FieldsFor(setup).values;
  const bool refused = ReadFields(texts, setup.count, values);
  const Pt3D axis{values[3], values[4], values[5]};
  // All three components must be tiny for a refusal; an axis along one direction, such as (0,0,4),
  // is valid.
  if (std::fabs(axis.x) < kLeastSize && std::fabs(axis.y) < kLeastSize && std::fabs(axis.z) < kLeastSize) {
    BlockToolMessage(kSizeMessage);
    return;
  }
  gFields.values = values;
  const bool small = CheckSizes(gFields.values, 6, 2);
  // The second point is the base plus the typed difference: base (1,1,0) with (0,0,4) gives the
  // top centre (1,1,4) and a height of 4.
  const Pt3D p[2] = {{values[0], values[1], values[2]}, Pt3D{values[0], values[1], values[2]} + axis};
  gBlockSizes[0] = gFields.values[6];
  gBlockSizes[1] = gFields.values[7];
  gBlockSizes[2] = axis.Length();
  if (flag == 1) {
    if (refused || small) ShowPrimitiveFields(gFields);
    return;
  }
  const PrimitiveBaseValues use = TakePrimitiveBaseForValues();
  // The sizes are already remembered here, but no block is changed or made.
  if (use == PrimitiveBaseValues::kUntyped) return;
  const bool fromBase = use == PrimitiveBaseValues::kFinish;
  if (SolidClass* block = BlockToChange(setup, primitive_subtypes::kBlock + 1)) {
    Pt3D axes[2];
    Pt3DAxesFromDirection(axis, &axes[0], &axes[1]);
    // The typed axis may point in a new direction, so the block's axes are derived from it again
    // before the rebuild.
    block->SetAxes(axes);
    block->AssignPoints(p, 2);
    for (int i = 0; i < 3; ++i) block->data.params[static_cast<std::size_t>(i)] = gBlockSizes[i];
    BindPrimitiveMadeFromBase(fromBase, block, RebuildPrimitive(block));
  }
  ShowPrimitiveFields(gFields);
}

void BlockTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kBlockToolModes[2];
  FieldsFor(setup);
  const bool refused = ReadFields(texts, setup.count, gFields.values);
  const bool small = CheckSizes(gFields.values, 3, 3);
  for (int i = 0; i < 3; ++i) gBlockSizes[i] = gFields.values[static_cast<std::size_t>(3 + i)];
  if (flag == 1) {
    // The bar shows what was kept in place of a refused value.
    if (refused || small) ShowPrimitiveFields(gFields);
    return;
  }
  if (SolidClass* block = BlockToChange(setup, primitive_subtypes::kBlock + 2)) {
    const Pt3D to{gFields.values[0], gFields.values[1], gFields.values[2]};
    // The typed position is that of the first corner. All three points move by the same
    // difference, which keeps the base's shape: a corner going from (0,0,0) to (2,0,0) shifts the
    // other two by 2 in X as well.
    const Pt3D d = to - primitive_geometry::Point(block, 0);
    const Pt3D moved[3] = {to, primitive_geometry::Point(block, 1) + d, primitive_geometry::Point(block, 2) + d};
    block->AssignPoints(moved, 3);
    BlockSetParams(block, gBlockSizes[0], gBlockSizes[1], gBlockSizes[2]);
    if (RebuildPrimitive(block))
      for (int i = 0; i < 3; ++i) {
        // After a successful rebuild the block's own parameters are taken back, so the bar and the
        // next block agree with what it holds.
        gBlockSizes[i] = block->data.params[static_cast<std::size_t>(i)];
        gFields.values[static_cast<std::size_t>(3 + i)] = gBlockSizes[i];
      }
  }
  ShowPrimitiveFields(gFields);
}

SolidClass* BlockTool_EditedBlock() {
  if (!gEditedBlockId || !gEntList) return nullptr;
  // Searched anew on each call; a deleted block does not count even while it is still in the list.
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (auto* solid = dynamic_cast<SolidClass*>(e->GetEnt());
        solid && !solid->Header.Deleted && solid->Header.EntityId == gEditedBlockId)
      return solid;
  return nullptr;
}

void BlockTool_EditSelected(SolidClass* solid) {
  const int mode = solid ? PrimitiveMode(solid->Header.SubType) : -1;
  if (!solid || PrimitiveFamily(solid->Header.SubType) != primitive_subtypes::kBlock || mode < 0) {
    gEditedBlockId = 0;
    return;
  }
  // The id must be set before the handler is attached, since the handler finds its block through
  // it.
  gEditedBlockId = solid->Header.EntityId;
  BlockTool_FillSizeFields(solid);
  DataEntryBar_SetHandler(BlockTool_OnSelectedValues, 1);
  DataEntryBar_SetMode(0);
}

void BlockTool_FillSizeFields(SolidClass* solid) {
  if (!solid) return;
  // Replaces the whole layout: sizes are now in fields 0 to 2. The count of 3 makes FieldsFor
  // restore a mode's layout when one of the mode handlers runs later.
  gFields = PrimitiveFields{};
  gFields.count = 3;
  const std::uint32_t labels[3] = {kLengthLabel, kBlockWidthLabel, kBlockHeightLabel};
  for (int i = 0; i < 3; ++i) {
    gFields.labels[static_cast<std::size_t>(i)] = LanguageText(labels[i]);
    gFields.kinds[static_cast<std::size_t>(i)] = DataEntryKind::kLength;
    gFields.values[static_cast<std::size_t>(i)] = solid->data.params[static_cast<std::size_t>(i)];
  }
  ShowPrimitiveFields(gFields);
}

void BlockTool_OnSelectedValues(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  // Another layout is still in gFields, whose first three values may be a position. They are
  // replaced by the block's sizes first, because a text that cannot be read keeps the value
  // already there.
  if (gFields.count != 3) {
    if (SolidClass* edited = BlockTool_EditedBlock()) BlockTool_FillSizeFields(edited);
    gFields.count = 3;
  }
  ReadFields(texts, 3, gFields.values);
  CheckSizes(gFields.values, 0, 3);
  for (int i = 0; i < 3; ++i) gBlockSizes[i] = gFields.values[static_cast<std::size_t>(i)];
  SolidClass* block = BlockTool_EditedBlock();
  if (flag == 0 && block && gUndo) {
    // Recorded before the change, so the single undo step at the end can take it back.
    RecordPrimitiveUndo(block, 1061, 6);
    block->Draw(5);
    BlockSetParams(block, gBlockSizes[0], gBlockSizes[1], gBlockSizes[2]);
    bool built = block->Regenerate();
    if (built) {
      block->Draw(5);
      // With automatic regeneration on, the edit also counts as failed when the out-of-date
      // entities cannot be regenerated, and is then undone.
      if (CurrentGeneralPrefs().AutoRegen) built = RegenerateOutOfDate(false);
    }
    if (!built) DoUndoCommand(1);
  }
  ShowPrimitiveFields(gFields);
}
