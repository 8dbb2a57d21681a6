/*
 * Runs the chamfer tools from pick to finished feature and edits those features afterwards.
 * ChamferTool loops over the tool code held in ChamferLoop; a run sets up the bar handler and Ctrl
 * hook, then makes passes until ToolChanged is set. A pass turns picks into a feature through
 * BuildChamferFromPicks. Typed values go through HandleChamferValues, which stores them and then
 * may hand them to waiting picks or to an existing feature. The subtype and mode written at
 * creation are what ChamferToolCodeOf later reads to find the tool again, so the two mappings must
 * stay in step.
 */
#include "cad_entities/solids/tools/ChamferTool.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "acis/EdgeFaceIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/BlendFaceCodes.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/ChamferCornerWidth.h"
#include "cad_entities/solids/tools/EdgeOrientation.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "cad_entities/solids/tools/TwoDistanceBlendTool.h"
#include "cad_entities/solids/tools/VariableBlendTools.h"
#include "dialogs/zolAdvBlendOptsDlgC.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {

constexpr std::uint8_t kChamferToolConstantCategory = 0;
constexpr std::uint8_t kChamferToolVariableCategory = 1;
constexpr int kChamferToolConstantTools = 4;
constexpr int kChamferToolVariableTools = 5;
constexpr int kChamferToolCategoryShift = 256;
constexpr std::uint8_t kChamferToolToolNumberField = 2;
constexpr std::uint8_t kConstantChamferList = 53;
constexpr std::uint8_t kVariableChamferList = 54;
constexpr double kSmallestValue = 1e-6;
constexpr std::uint32_t kChamferToolEdgesAndFaces = 0x2 | 0x4;
constexpr std::uint32_t kVertices = 0x1;
constexpr std::int16_t kChamferToolMostPicks = 1000;
constexpr std::uint8_t kDistanceAngle = 175;
constexpr std::uint8_t kVariable = 176;
constexpr std::uint8_t kChamferToolChamfer = 211;
constexpr std::int16_t kTwoDistances = 20;
constexpr std::int16_t kCorner = 21;
constexpr std::int16_t kConstantWidth = 51;
constexpr std::int16_t kVariableTwoDistances = 30;
constexpr std::int16_t kVariableDistanceAngle = 40;
constexpr std::int16_t kStartEndForm = 4;
constexpr int kChainCode = 11;

// Changes only when a build succeeds, so a refused one leaves the previous feature here.
SolidClass* gChamferToolLastFeature = nullptr;
// The picks of a chamfer the tool's values could not make stay selected: the
// distance the user types next, with Enter, makes the chamfer on them; a
// new pick takes their place.
bool gRefusedPicksWait = false;

void RecomputeChamferType() {
  ChamferLoopState& s = ChamferLoop();
  // Category 1 with tool 2 gives 1 * 256 + 2 = 258, which is kVariableDistanceAngleChamferTool.
  // Any category but 0 reads the variable tool, so the category has to be held to 0 or 1
  // beforehand, as SetupChamferStatusLine does.
  const std::int16_t tool = s.lastChamferSelect == kChamferToolConstantCategory ? s.constChamferType : s.varChamferType;
  s.chamferType = static_cast<std::uint16_t>(s.lastChamferSelect * kChamferToolCategoryShift + tool);
}

// The subtype goes to CreateFeatureSolid and the mode into the feature's S2; together they
// identify the tool that made it.
struct Kind {
  std::uint8_t subtype;
  std::int16_t mode;
  std::uint32_t undoText;
};

// The subtype, mode and undo group each tool gives its feature.
bool KindOf(std::int16_t code, Kind& kind) {
  // Neither value is enough alone: mode 0 occurs under subtypes 211, 175 and 176. The corner,
  // width and points codes give false because their features are built elsewhere. A pair changed
  // here must change in ChamferToolCodeOf as well.
  switch (code) {
    case kEqualChamferTool: kind = {kChamferToolChamfer, 0, kChamferUndoText}; return true;
    case kTwoDistanceChamferTool: kind = {kChamferToolChamfer, kTwoDistances, kChamferUndoText}; return true;
    case kDistanceAngleChamferTool: kind = {kDistanceAngle, 0, kAngleChamferUndoText}; return true;
    case kStartEndChamferTool: kind = {kVariable, 0, kFeatureUndoText}; return true;
    case kVariableTwoDistanceChamferTool: kind = {kVariable, kVariableTwoDistances, kChamferUndoText}; return true;
    case kVariableDistanceAngleChamferTool:
      kind = {kDistanceAngle, kVariableDistanceAngle, kAngleChamferUndoText};
      return true;
    default: return false;
  }
}

// The feature's values 0 to 3 by the tool code, from the tools' values.
void WriteValues(SolidClass* feature, std::int16_t code) {
  const ChamferValues& v = ChamferToolValues();
  // The meaning of a slot depends on the code: slot 1 is a second distance for the two-distance
  // tool but an angle for the distance-angle one. SetChamferBarFields reads the same slots back,
  // so both must agree. Slot 4 is never written here, so the picked id that BuildChamferFromPicks
  // puts there outlasts an edit.
  double* p = feature->data.params.data();
  switch (code) {
    case kEqualChamferTool: p[0] = v.dist[0]; p[5] = SolidTools().setback; break;
    case kTwoDistanceChamferTool:
    case kStartEndChamferTool: p[0] = v.dist[0]; p[1] = v.dist[1]; break;
    case kDistanceAngleChamferTool: p[0] = v.dist[0]; p[1] = v.angle[0]; break;
    case kCornerChamferTool:
    case kWidthChamferTool: p[0] = v.dist[0]; break;
    case kVariableTwoDistanceChamferTool: std::copy(v.dist, v.dist + 4, p); break;
    case kVariableDistanceAngleChamferTool:
      // Distances and angles alternate, so the default values give 0.5, 45, 0.5, 45. The record
      // and the bar use the same order.
      p[0] = v.dist[0], p[1] = v.angle[0], p[2] = v.dist[1], p[3] = v.angle[1];
      break;
    default: break;
  }
}

// One record's values by the tool code; the faces and chain flag are kept.
void WriteRecord(SolidClass* feature, std::int16_t code, std::int32_t id, std::int32_t face1, std::int32_t face2,
                 std::int16_t chain) {
  const ChamferValues& v = ChamferToolValues();
  // The corner chamfer has no case here, so editing one changes its params[0] and leaves its
  // records alone.
  switch (code) {
    case kEqualChamferTool:
    case kWidthChamferTool: SetBlendEdge(feature, id, face1, face2, v.dist[0], chain); break;
    case kTwoDistanceChamferTool:
    case kStartEndChamferTool:
      feature->SetChamferParams(id, face1, face2, v.dist[0], v.dist[1], chain);
      feature->SetFeatureParams4(id, v.dist[0], v.dist[1], 0, 0);
      break;
    case kDistanceAngleChamferTool:
      feature->SetChamferParams(id, face1, face2, v.dist[0], v.angle[0], chain);
      feature->SetFeatureParams4(id, v.dist[0], v.angle[0], 0, 0);
      break;
    case kVariableTwoDistanceChamferTool:
      // The two variable codes with four values pass on neither the faces nor the chain flag; only
      // the four numbers are written.
      feature->SetFeatureParams4(id, v.dist[0], v.dist[1], v.dist[2], v.dist[3]);
      break;
    case kVariableDistanceAngleChamferTool:
      feature->SetFeatureParams4(id, v.dist[0], v.angle[0], v.dist[1], v.angle[1]);
      break;
    default: break;
  }
}

// A typed field made non-negative; false for text that is no number.
bool ReadField(const char* text, double& value) {
  double read = 0;
  // Parsing into a local keeps the caller's value untouched when the text is refused. An entry of
  // -0.25 comes out as 0.25.
  if (!ParseBarNumber(text, kDataEntryTextSize, &read)) return false;
  value = std::fabs(read);
  return true;
}

// Tools whose bound feature has sides the Ctrl key can flip.
bool FlipsSides(std::int16_t code) {
  // The equal, corner and width tools are left out: with a single distance there are no two sides
  // to swap.
  return code == kTwoDistanceChamferTool || code == kDistanceAngleChamferTool || code == kStartEndChamferTool ||
         code == kVariableTwoDistanceChamferTool || code == kVariableDistanceAngleChamferTool;
}

std::uint32_t PromptOf(std::int16_t code, bool bound) {
  if (code == kCornerChamferTool) return kCornerChamferPrompt;
  if (code == kWidthChamferTool) return kWidthChamferPrompt;
  const bool angle = code == kDistanceAngleChamferTool || code == kVariableDistanceAngleChamferTool;
  // The flip wording needs both a tool with sides and a feature bound to the bar. An equal chamfer
  // therefore keeps the plain pick prompt even when one is bound.
  if (!FlipsSides(code) || !bound)
    return angle ? kChamferAnglePickPrompt : code == kStartEndChamferTool ? kChamferStartEndPrompt : kChamferPickPrompt;
  return angle ? kChamferAngleFlipPrompt : code == kStartEndChamferTool ? kChamferStartEndFlipPrompt : kChamferFlipPrompt;
}

// The chamfer by points: the radius-point passes of the blend tools with
// the chamfer's subtype.
void PointsChamferTool() {
  if (DataEntryBarExists()) {
    const std::string label = LanguageText(kChamferDistanceLabel);
    // The array points into the label string, which must stay alive until the fields are set.
    const char* labels[] = {label.c_str()};
    const double values[] = {SolidTools().chainDist};
    const std::uint8_t kinds[] = {DataEntryKind::kLength};
    DataEntryBar_SetFields(1, labels, values, kinds);
    DataEntryBar_SetHandler(PointRadiusBarHandler, 1);
  }
  if (globals) globals->SetControlKeyHook(AdvancedBlendOptionsHook);
  PointBlendPasses(kPointsChamferPrompt, kPointsChamferPlacePrompt, kChamferToolChamfer, kChamferTitleText);
  // The radii are shared state, so they are emptied here to keep this run's points out of the next
  // one.
  BlendPointRadii().clear();
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
  if (globals) globals->SetControlKeyHook(nullptr);
}

void RunChamferTool(std::int16_t code) {
  if (code == kPointsChamferTool) {
    PointsChamferTool();
    return;
  }
  if (code == kWidthChamferTool) {
    // The width tool takes its width from the solid tools' chainDist, not from ChamferToolValues,
    // and so uses another bar. SetChamferBarFields and HandleChamferValues have no case for its
    // code.
    SetVarEdgeBarFields();
    if (DataEntryBarExists()) DataEntryBar_SetHandler(VarEdgeBarHandler, 1);
  } else {
    SetChamferBarFields(code, nullptr);
    if (DataEntryBarExists()) DataEntryBar_SetHandler(ChamferValueHandler, 1);
  }
  if (globals) globals->SetControlKeyHook(code == kCornerChamferTool   ? nullptr
                              : code == kWidthChamferTool ? BlendOptionsHook
                                                          : AdvancedBlendOptionsHook);
  // Without pick input every pass would end at once: wait for another tool
  // instead of spinning.
  const PickLoopHooks hooks = GetPickLoopHooks();
  if (!gSelect || !hooks.nextEvent || !hooks.dragRect) {
    WaitForToolChange();
  } else {
    // A run starts with no picks waiting, so a value typed before the first refusal is not taken
    // as meant for them.
    gRefusedPicksWait = false;
    while (ToolChanged == 0) ChamferPass(code);
  }
  // The handler and the hook outlive this call unless removed, and would then act on input meant
  // for the next tool.
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
  if (globals) globals->SetControlKeyHook(nullptr);
  // Picks no chamfer was made on leave with the tool.
  const bool refused = std::exchange(gRefusedPicksWait, false);
  // The start-end and width tools drop the selection even when their last pass succeeded; the
  // others do so only after a refusal.
  if ((refused || code == kStartEndChamferTool || code == kWidthChamferTool) && gSelect) gSelect->DeselectAll(1);
}

}  // namespace

short ChamferPass(std::int16_t code) {
  if (!gSelect) return -1;
  // Working on a copy of the mask keeps the limits set below to this one pass.
  SelectRequest request = gSelect->Mask;
  // The corner tool needs a point on the solid and so picks vertices. The others take edges, or
  // faces that stand for their edges.
  request.PickFlags = code == kCornerChamferTool ? kVertices : kChamferToolEdgesAndFaces;
  request.MaxCount = kChamferToolMostPicks;
  request.AllowRepick = 1;
  // Clearing every kind before setting one leaves solids as the only kind allowed, whatever the
  // mask held before.
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  request.KindFilter[EntKind::kSolid] = 1;
  const bool bound = DataEntryBarExists() && DataEntryBar_GetEntity(1) != nullptr;
  // Once a feature is bound, Ctrl flips its sides instead of opening the
  // options.
  if (bound && FlipsSides(code) && globals) globals->SetControlKeyHook(FlipBlendSidesHook);
  ShowStatusText(1, static_cast<int>(PromptOf(code, bound)));
  gSelect->SelectEntities(request, 0, 0);
  // Cleared before the early return, so a pass that ends without picks does not leave an older
  // refusal standing. Only a failed build below sets it again.
  gRefusedPicksWait = false;
  if (ToolChanged || gSelect->Count() == 0) return -1;
  if (BuildChamferFromPicks(gSelect->SelList(), code)) return 1;
  // Refused by the kernel: the picks wait for another distance.
  gRefusedPicksWait = gSelect->Count() > 0;
  return 0;
}

short AdvancedBlendOptionsHook(short state) { return RunBlendOptions(state, kBlendOptionsOfChamfers); }

ChamferLoopState& ChamferLoop() {
  // The state holds references, so a write through it changes the remembered options themselves
  // and nothing has to be copied back.
  static ChamferLoopState state{gLastChamferSelect, gConstChamferType, gVarChamferType, gChamferType};
  return state;
}

ChamferValues& ChamferToolValues() {
  // One set serves all the tools, so a distance typed for one is also the starting value of the
  // next.
  static ChamferValues values;
  return values;
}

SolidClass* LastChamferFeature() { return gChamferToolLastFeature; }

void ApplyChamferStatusChoice(std::uint8_t field, double number) {
  ChamferLoopState& s = ChamferLoop();
  // Fields 0 and 1 are the category buttons, and number is ignored for them. The tool number of
  // the other category is kept, so switching back returns to the tool last used there.
  if (field == kChamferToolConstantCategory || field == kChamferToolVariableCategory) {
    s.lastChamferSelect = field;
  } else {
    if (!(number >= 1.0)) number = 1.0;  // below 1, and no number at all, is the first tool
    // The upper limit is applied while the number is still a double, because converting one that
    // does not fit to a 16-bit integer is undefined. In the constant category 7 becomes min(7, 4)
    // - 1 = 3, the corner chamfer.
    if (s.lastChamferSelect == kChamferToolConstantCategory)
      s.constChamferType = static_cast<std::int16_t>(std::min(number, double{kChamferToolConstantTools}) - 1);
    else if (s.lastChamferSelect == kChamferToolVariableCategory)
      s.varChamferType = static_cast<std::int16_t>(std::min(number, double{kChamferToolVariableTools}) - 1);
  }
  // Remembered numbers from elsewhere are held to the category's tools too.
  s.constChamferType = std::clamp<std::int16_t>(s.constChamferType, 0, kChamferToolConstantTools - 1);
  s.varChamferType = std::clamp<std::int16_t>(s.varChamferType, 0, kChamferToolVariableTools - 1);
  RecomputeChamferType();
}

void SetupChamferStatusLine() {
  ChamferLoopState& s = ChamferLoop();
  // The category is unsigned, so this one test catches every value out of range. It and the clamps
  // must come before RecomputeChamferType, which would otherwise form a code that belongs to no
  // tool.
  if (s.lastChamferSelect > kChamferToolVariableCategory) s.lastChamferSelect = kChamferToolConstantCategory;
  s.constChamferType = std::clamp<std::int16_t>(s.constChamferType, 0, kChamferToolConstantTools - 1);
  s.varChamferType = std::clamp<std::int16_t>(s.varChamferType, 0, kChamferToolVariableTools - 1);
  RecomputeChamferType();
  // The state above is put right even without a status line, since ChamferTool reads chamferType
  // either way.
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  const std::string constant = LanguageText(kConstantChamfersText);
  const std::string variable = LanguageText(kVariableChamfersText);
  line.SetField(kStatusIconButton, 0, 1, kConstantChamfersPicture, 0, "", constant.c_str());
  line.SetField(kStatusIconButton, 1, 1, kVariableChamfersPicture, 0, "", variable.c_str());
  // The tool of the category, by its number in the category's list.
  const bool firstCategory = s.lastChamferSelect == kChamferToolConstantCategory;
  const std::string number = LanguageText(firstCategory ? kConstantChamferNumberText : kVariableChamferNumberText);
  // The list counts from 1 and the state from 0; ApplyChamferStatusChoice takes the 1 off again.
  line.SetField(kStatusChoiceBox, kChamferToolToolNumberField, 1, (firstCategory ? s.constChamferType : s.varChamferType) + 1,
                firstCategory ? kConstantChamferList : kVariableChamferList, "", number.c_str());
  // Starts on the current category, so if ChamferTool reads it back unchanged, the same category
  // is chosen again.
  line.PressedField = s.lastChamferSelect;
  line.ClearSelection();
  line.Draw();
}

void ChamferTool() {
  // HandleChamferValues prefers gEditedFeature to the feature bound to the bar, so a leftover one
  // would receive the values typed for new chamfers.
  gEditedFeature = nullptr;
  SetupChamferStatusLine();
  SolidToolState_Reset();
  for (;;) {
    // The code is read afresh on each turn, because the status line choice handled below may have
    // changed it.
    RunChamferTool(static_cast<std::int16_t>(ChamferLoop().chamferType));
    // A click on the status line is no tool change.
    if (ToolChanged == kStatusFieldChanged) ToolChanged = 0;
    // A real tool change leaves before the status line is read, so the remembered category and
    // tool stay as they were.
    if (ToolChanged) break;
    if (gStatusLine) {
      const std::uint8_t field = gStatusLine->PressedField;
      double number = 0;
      // Only a field from 2 up carries a number. If none is delivered the 0 stays, which
      // ApplyChamferStatusChoice raises to the first tool.
      if (field >= kChamferToolToolNumberField) gStatusLine->GetField(field, &number, nullptr);
      ApplyChamferStatusChoice(field, number);
    }
    SetupChamferStatusLine();
  }
  if (gStatusLine) gStatusLine->Clear();
  if (globals) globals->SetControlKeyHook(nullptr);
}

// Reverses KindOf and adds the corner and width modes, which CreateCornerChamfer and
// CreateWidthChamfer write. Subtype 175 gives code 2 with mode 0, code 258 with mode 40, and -1
// with another mode.
std::int16_t ChamferToolCodeOf(const SolidClass* feature) {
  if (!feature) return -1;
  const std::int16_t mode = feature->data.S2;
  switch (feature->Header.SubType) {
    case kChamferToolChamfer:
      if (mode == 0) return kEqualChamferTool;
      if (mode == kTwoDistances) return kTwoDistanceChamferTool;
      if (mode == kCorner) return kCornerChamferTool;
      if (mode == kConstantWidth) return kWidthChamferTool;
      return -1;
    case kDistanceAngle:
      if (mode == 0) return kDistanceAngleChamferTool;
      if (mode == kVariableDistanceAngle) return kVariableDistanceAngleChamferTool;
      return -1;
    case kVariable:
      if (mode == 0) return kStartEndChamferTool;
      if (mode == kVariableTwoDistances) return kVariableTwoDistanceChamferTool;
      return -1;
    default: return -1;
  }
}

// Collects the edge ids, orients them if the two sides differ, and fills in values and records
// before the feature is created. The first pick's solid is the target for the whole list.
short BuildChamferFromPicks(std::span<const PickRecord> picks, std::int16_t code) {
  if (code == kCornerChamferTool || code == kWidthChamferTool) {
    SolidClass* built = code == kCornerChamferTool ? CreateCornerChamfer(picks) : CreateWidthChamfer(picks);
    if (!built) return 0;
    gChamferToolLastFeature = built;
    if (DataEntryBarExists()) DataEntryBar_Update(built);
    return 1;
  }
  Kind kind;
  // KindOf is tested last and fills kind only when it returns true, so nothing past this line
  // reads an unset kind.
  if (picks.empty() || !picks[0].Entity || !KindOf(code, kind)) return 0;
  EntData* target = picks[0].Entity;
  std::set<int> ids;
  CollectPickedEdgeIds(picks, target, ids, false);
  ids.erase(-1);
  if (ids.empty()) return 0;
  std::map<int, bool> reversed;
  // An equal chamfer cuts both sides alike, so direction does not matter to it. With two different
  // values it matters which side of each edge receives which.
  if (code != kEqualChamferTool) OrientFeatureEdges(target, ids, reversed);
  auto* feature = new (std::nothrow) BlendSolidClass;
  if (!feature) return 0;
  SolidData& d = feature->data;
  d.S2 = kind.mode;
  d.S3 = SolidTools().remoteInts;
  WriteValues(feature, code);
  if (code == kStartEndChamferTool) {
    d.S1 = kStartEndForm;
    // S4 holds the opposite of the switch: 0 when smooth chains are followed and 1 when they are
    // not.
    d.S4 = SolidTools().smoothChain ? 0 : 1;
  } else {
    // This is the id that was hit first, which may be a picked face's rather than one in ids.
    d.params[4] = picks[0].FirstHit();
  }
  for (int id : ids) {
    int face1 = -1, face2 = -1;
    GetEntityEdgeFaceIds(target, id, &face1, &face2);
    // Indexing the map adds false for an id that OrientFeatureEdges left out, so such an edge gets
    // flag 0.
    if (code != kEqualChamferTool) feature->SetFeatureFlag(id, reversed[id] ? 1 : 0);
    WriteRecord(feature, code, id, face1, face2, SolidTools().smoothChain);
  }
  // The last feature and the bar change only after this succeeds, so a refusal leaves both on the
  // earlier chamfer.
  if (!CreateFeatureSolid(feature, target, nullptr, kind.subtype, LINK_SOLID_FILLET, false, kind.undoText)) return 0;
  gChamferToolLastFeature = feature;
  if (DataEntryBarExists()) DataEntryBar_Update(feature);
  return 1;
}

void SetChamferBarFields(std::int16_t code, SolidClass* feature) {
  if (!DataEntryBarExists()) return;
  const ChamferValues& v = ChamferToolValues();
  // With a feature the bar shows that feature's own numbers; without one it shows what the next
  // chamfer will get.
  const double* p = feature ? feature->data.params.data() : nullptr;
  std::vector<std::uint32_t> labels;
  std::vector<double> values;
  std::vector<std::uint8_t> kinds;
  auto add = [&](std::uint32_t label, double value, std::uint8_t kind) {
    labels.push_back(label), values.push_back(value), kinds.push_back(kind);
  };
  const std::uint8_t len = DataEntryKind::kLength, ang = DataEntryKind::kAngle;
  switch (code) {
    case kEqualChamferTool:
      add(kChamferDistanceLabel, p ? p[0] : v.dist[0], len);
      // The setback sits in slot 5, apart from slots 0 to 3, and its tool value belongs to
      // SolidTools rather than to ChamferValues.
      add(kChamferSetbackLabel, p ? p[5] : SolidTools().setback, len);
      break;
    case kTwoDistanceChamferTool:
    case kStartEndChamferTool:
      add(kChamferDistanceLabel, p ? p[0] : v.dist[0], len);
      add(kChamferSecondDistanceLabel, p ? p[1] : v.dist[1], len);
      break;
    case kDistanceAngleChamferTool:
      add(kChamferDistanceLabel, p ? p[0] : v.dist[0], len);
      add(kChamferAngleLabel, p ? p[1] : v.angle[0], ang);
      break;
    case kCornerChamferTool: add(kChamferDistanceLabel, p ? p[0] : v.dist[0], len); break;
    case kVariableTwoDistanceChamferTool:
      add(kChamferDistanceLabel, p ? p[0] : v.dist[0], len);
      add(kChamferSecondDistanceLabel, p ? p[1] : v.dist[1], len);
      add(kChamferThirdDistanceLabel, p ? p[2] : v.dist[2], len);
      add(kChamferFourthDistanceLabel, p ? p[3] : v.dist[3], len);
      break;
    case kVariableDistanceAngleChamferTool:
      add(kChamferDistanceLabel, p ? p[0] : v.dist[0], len);
      add(kChamferAngleLabel, p ? p[1] : v.angle[0], ang);
      add(kChamferSecondDistanceLabel, p ? p[2] : v.dist[1], len);
      add(kChamferSecondAngleLabel, p ? p[3] : v.angle[1], ang);
      break;
    // Codes without a case, the width and points tools among them, leave the bar as it is.
    default: return;
  }
  std::vector<std::string> texts;
  for (std::uint32_t id : labels) texts.push_back(LanguageText(id));
  // The pointers are taken only once texts is complete. Adding another string could move the
  // earlier ones and leave their pointers dangling.
  std::vector<const char*> names;
  for (const std::string& t : texts) names.push_back(t.c_str());
  DataEntryBar_SetFields(static_cast<int>(names.size()), names.data(), values.data(), kinds.data());
}

void HandleChamferValues(std::int16_t code, const DataEntryTexts& texts, std::int16_t flag) {
  // Entries go into copies, so one bad field discards them all. If the two-distance tool gets 0.3
  // and then 0, the second is refused and the stored first distance does not become 0.3.
  ChamferValues v = ChamferToolValues();
  double setback = SolidTools().setback;
  // Which fields the code reads, and whether each must exceed the least
  // distance (an angle may be anything, a setback too).
  struct Field {
    double* target;
    bool checked;
  };
  std::vector<Field> fields;
  // Texts are matched to fields by position alone, so each list must keep the order in which
  // SetChamferBarFields lays out the same code.
  switch (code) {
    case kEqualChamferTool: fields = {{&v.dist[0], true}, {&setback, false}}; break;
    case kTwoDistanceChamferTool:
    case kStartEndChamferTool: fields = {{&v.dist[0], true}, {&v.dist[1], true}}; break;
    case kDistanceAngleChamferTool: fields = {{&v.dist[0], true}, {&v.angle[0], false}}; break;
    case kCornerChamferTool: fields = {{&v.dist[0], true}}; break;
    case kVariableTwoDistanceChamferTool:
      fields = {{&v.dist[0], true}, {&v.dist[1], true}, {&v.dist[2], true}, {&v.dist[3], true}};
      break;
    case kVariableDistanceAngleChamferTool:
      fields = {{&v.dist[0], true}, {&v.angle[0], true}, {&v.dist[1], true}, {&v.angle[1], true}};
      break;
    default: return;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!ReadField(texts[i], *fields[i].target)) return;
    // The comparison is strict and negated, so exactly 1e-6 is refused, and so is a value that is
    // not a number.
    if (fields[i].checked && !(*fields[i].target > kSmallestValue)) return;
  }
  // Stored before the branches below, because both the waiting pass and ApplyChamferValues take
  // their numbers from here rather than from v.
  ChamferToolValues() = v;
  SolidTools().setback = setback;
  if (flag) return;
  // Picks the tool could not chamfer take the values: the pick loop ends
  // with them, and the pass makes the chamfer.
  if (gRefusedPicksWait && gSelect && gSelect->Busy && gSelect->Count() > 0) {
    // Returning here keeps the values from also rewriting a feature that is still bound to the
    // bar: one entry serves either the waiting picks or an existing chamfer.
    ToolChanged = kSelectionReplacedInterrupt;
    return;
  }
  SolidClass* target = gEditedFeature;
  // The bar may hold an entity that is not a solid; the cast then gives null and the values are
  // merely stored.
  if (!target && DataEntryBarExists()) target = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  if (!target) return;
  ApplyChamferValues(target, LanguageText(kChamferEditText).c_str());
}

void ChamferValueHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  // The code is looked up at the moment of entry, so one handler serves every tool laid out by
  // SetChamferBarFields.
  HandleChamferValues(static_cast<std::int16_t>(ChamferLoop().chamferType), texts, flag);
}

void EqualChamferValueHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  HandleChamferValues(kEqualChamferTool, texts, flag);
}

namespace {

// The tool whose bar edits the feature: the constant-width tool has none of
// its own and edits through the equal-distance one.
std::int16_t EditingToolCodeOf(const SolidClass* feature) {
  const std::int16_t code = ChamferToolCodeOf(feature);
  // A null feature has code -1 and so falls back to the equal-distance tool too.
  return code < 0 || code == kWidthChamferTool ? kEqualChamferTool : code;
}

}  // namespace

void EditChamferFeature(SolidClass* feature) { SetChamferBarFields(EditingToolCodeOf(feature), feature); }

void ChamferValueEntered(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  // The code comes from the same function that EditChamferFeature used for the layout, so the
  // texts line up with the fields shown.
  HandleChamferValues(EditingToolCodeOf(gEditedFeature), texts, flag);
}

namespace {

void WriteAll(SolidClass* feature, std::int16_t code) {
  WriteValues(feature, code);
  for (SolidFeature& record : feature->data.features) {
    // The setters take faces and chain flag along with the distances, so these are read from the
    // record first and handed back. The flag comes from the record, not from the smoothChain
    // switch, so changing a distance does not also change how the edge chains.
    std::int32_t face1 = -1, face2 = -1, chain = 0;
    record.GetParam(kFaceId1Code, &face1, nullptr);
    record.GetParam(kFaceId2Code, &face2, nullptr);
    record.GetParam(kChainCode, &chain, nullptr);
    WriteRecord(feature, code, record.featureId, face1, face2, static_cast<std::int16_t>(chain));
  }
}

}  // namespace

short ApplyChamferValues(SolidClass* feature, const char* undoName) {
  if (!feature) return 0;
  // The feature's own code is used, not that of the bar it was edited through. A constant-width
  // chamfer edited in the equal-distance bar therefore takes only the distance, and its slot 5 is
  // not given the setback.
  const std::int16_t code = ChamferToolCodeOf(feature);
  if (code < 0) return 0;
  // The code is captured by value before the change begins. WriteValues leaves subtype and mode
  // alone, so the feature still belongs to the same tool afterwards.
  return ApplyFeatureChange(feature, undoName, [code](SolidClass& s) { WriteAll(&s, code); });
}
