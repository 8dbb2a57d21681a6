#include "cad_entities/solids/tools/PolygonSolidTool.h"

#include <array>
#include <cmath>
#include <new>
#include <string>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/BoxDrag.h"
#include "cad_entities/solids/tools/PrimitiveToolFrame.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr double kPolygonSolidToolLeastSize = 1e-6;
constexpr std::uint32_t kPolygonSolidToolTitle = 2388, kPolygonSolidToolNotNumberMessage = 7074;
constexpr std::uint32_t kPolygonSolidToolNoWidthMessage = 3356, kPolygonSolidToolNoDepthMessage = 3357, kPolygonSolidToolNoHeightMessage = 3358;
constexpr std::uint32_t kTooFewSidesMessage = 3361, kTooManySidesMessage = 7621;
constexpr std::uint32_t kX = 134, kY = 135, kZ = 136, kDX = 150, kDY = 151, kDZ = 152;
constexpr std::uint32_t kDiameter = 137, kHeight = 648, kSides = 1110;
constexpr int kSidesField[3] = {5, 7, 6};
// The field of the box drag's height in mode 2.
constexpr int kPolygonSolidToolHeightField = 5;

struct ModeFieldSet {
  int count;
  std::array<std::uint32_t, 8> labels;
  std::array<std::uint8_t, 8> kinds;
};

const ModeFieldSet kFieldSets[3] = {
    {6, {kX, kY, kZ, kDiameter, kHeight, kSides}, {5, 6, 7, 11, 11, 2}},
    {8, {kX, kY, kZ, kDX, kDY, kDZ, kDiameter, kSides}, {5, 6, 7, 8, 9, 10, 11, 2}},
    {7, {kX, kY, kZ, kDX, kDY, kHeight, kSides}, {5, 6, 7, 8, 9, 10, 2}},
};

using Fields = PrimitiveFields;
// The fields last shown, per tool (prism and pyramid may both be bound to
// the bar over a session, never at once).
Fields gPolygonSolidToolFields;

void ShowFields(const Fields& f) {
  const char* labels[kDataEntryFields] = {};
  for (int i = 0; i < f.count; ++i) labels[i] = f.labels[static_cast<std::size_t>(i)].c_str();
  DataEntryBar_SetFields(f.count, labels, f.values.data(), f.kinds.data());
}

Fields ModeFields(std::uint8_t mode) {
  const ModeFieldSet& set = kFieldSets[mode];
  Fields f;
  f.count = set.count;
  for (int i = 0; i < set.count; ++i) {
    f.labels[static_cast<std::size_t>(i)] = LanguageText(set.labels[static_cast<std::size_t>(i)]);
    f.kinds[static_cast<std::size_t>(i)] = set.kinds[static_cast<std::size_t>(i)];
  }
  return f;
}

void PolygonSolidToolMessage(std::uint32_t text) {
  ShowMessageBox(kMessageBoxInformation, LanguageText(text).c_str(), LanguageText(kPolygonSolidToolTitle).c_str());
}

// The typed values, each starting at 0. A text that is no finite number
// refuses the whole input: the fields go back as they were and the user is
// told.
bool PolygonSolidToolReadFields(std::uint8_t mode, const DataEntryTexts& texts, Fields& out) {
  out = ModeFields(mode);
  for (int i = 0; i < out.count; ++i) {
    if (texts[i][0] == '\0') continue;
    if (!ParseBarNumber(texts[i], kDataEntryTextSize, &out.values[static_cast<std::size_t>(i)])) {
      if (gPolygonSolidToolFields.count != out.count) gPolygonSolidToolFields = ModeFields(mode);
      ShowFields(gPolygonSolidToolFields);
      PolygonSolidToolMessage(kPolygonSolidToolNotNumberMessage);
      return false;
    }
  }
  return true;
}

bool SidesInRange(double sides) { return sides >= kLeastPolygonSides && sides <= kMostPolygonSides; }

void RecordGroup(EntData* entity, std::uint32_t name, int action) {
  if (!gUndo) return;
  gUndo->BeginGroup(LanguageText(name).c_str(), 1);
  entity->UndoAction(action, 0);
  gUndo->CloseGroup();
}

Pt3D PolygonSolidToolPoint(const SolidClass* solid, int i) {
  Pt3D p;
  if (solid && solid->GetNumDefPoints() > i) solid->GetPts(&p, i);
  return p;
}


SolidClass* NewOfSubtype(const PolygonToolKind& kind, std::uint8_t subtype) {
  if (kind.pyramid) return new (std::nothrow) PyramidClass(subtype);
  return new (std::nothrow) PrismClass(subtype);
}

// The bound solid of the mode's subtype recorded for its change, or a new
// one appended and recorded for its creation; null when none can be made.
SolidClass* SolidToChange(const PolygonToolKind& kind, std::uint8_t mode) {
  const auto subtype = static_cast<std::uint8_t>(kind.firstSubtype + mode);
  auto* bound = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  if (bound && bound->Header.SubType == subtype) {
    bound->Draw(4);
    RecordGroup(bound, kind.modifyUndo[mode], 6);
    return bound;
  }
  SolidClass* solid = NewOfSubtype(kind, subtype);
  if (!solid || !gEntList || !gEntList->Append(solid)) {
    delete solid;
    return nullptr;
  }
  if (mode == 2) {
    const Pt3D axes[2] = {WorkPlaneAxis(0), WorkPlaneAxis(1)};
    solid->SetAxes(axes);
  }
  RecordGroup(solid, kind.createUndo[mode], 3);
  return solid;
}

void PolygonSolidToolShow(SolidClass* solid) {
  solid->EnsureExtents();
  solid->Draw(1);
}

// A change the solid cannot be rebuilt from is taken back at once; true
// when it built.
bool Apply(const PolygonToolKind& kind, SolidClass* solid, const Pt3D* points, int count) {
  const PolygonToolSizes& s = *kind.sizes;
  solid->AssignPoints(points, count);
  solid->data.S1 = s.sides;
  auto& params = solid->data.params;
  params[0] = s.height, params[1] = s.radius, params[2] = 1.0;
  if (kind.pyramid) params[3] = 0.0;
  if (!solid->Regenerate()) {
    DoUndoCommand(1);
    return false;
  }
  PolygonSolidToolShow(solid);
  return true;
}

void PolygonSolidToolRefuse(const Fields& typed, std::uint32_t message, int field) {
  gPolygonSolidToolFields = typed;
  DataEntryBar_SetMode(field);
  ShowFields(gPolygonSolidToolFields);
  PolygonSolidToolMessage(message);
}

// The frame a dragged base was measured in before the drag turned it for a
// top below the base.
Pt3D ReferenceNormal() {
  Pt3D snap[3];
  if (gSCData && gSCData->GetSnapFrame(snap)) return snap[2];
  return WorkPlaneAxis(2);
}

SolidClass* PolygonSolidToolConstruct(const PolygonToolKind& kind, std::uint8_t mode, const Pt3D p[3], const Pt3D frame[3]) {
  const PolygonToolSizes& s = *kind.sizes;
  SolidClass* solid = nullptr;
  if (mode == 0) {
    if (kind.pyramid)
      solid = new (std::nothrow) PyramidClass(p[0], s.radius, s.height, s.sides);
    else
      solid = new (std::nothrow) PrismClass(p[0], s.radius, s.radius, s.height, s.sides);
    Pt3D snap[3];
    if (solid && gSCData && gSCData->GetSnapFrame(snap)) {
      solid->SetAxes(snap);
      solid->Rebuild();
    }
  } else if (mode == 1) {
    kind.sizes->height = (p[1] - p[0]).Length();
    if (kind.pyramid)
      solid = new (std::nothrow) PyramidClass(&p[0], &p[1], s.radius, s.sides);
    else
      solid = new (std::nothrow) PrismClass(&p[0], &p[1], s.radius, s.radius2, s.sides);
  } else {
    if (kind.pyramid)
      solid = new (std::nothrow) PyramidClass(&p[0], &p[1], s.height, &frame[0], &frame[1], s.sides);
    else
      solid = new (std::nothrow) PrismClass(&p[0], &p[1], s.height, &frame[0], &frame[1], s.sides);
  }
  return solid;
}

// Appends a solid that has a body, shows it in the bar and records it; one
// without a body is dropped and the bar keeps what it held.
void PolygonSolidToolCommit(const PolygonToolKind& kind, std::uint8_t mode, SolidClass* solid) {
  if (!solid || !solid->data.body || !gEntList || !gEntList->Append(solid)) {
    delete solid;
    return;
  }
  PolygonSolidToolShow(solid);
  PolygonToolSizes& s = *kind.sizes;
  const Pt3D p0 = PolygonSolidToolPoint(solid, 0);
  auto& v = gPolygonSolidToolFields.values;
  v[0] = p0.x, v[1] = p0.y, v[2] = p0.z;
  if (mode == 0) {
    v[3] = 2 * s.radius, v[4] = s.height, v[5] = s.sides;
  } else if (mode == 1) {
    const Pt3D d = PolygonSolidToolPoint(solid, 1) - p0;
    v[3] = d.x, v[4] = d.y, v[5] = d.z, v[6] = 2 * s.radius, v[7] = s.sides;
  } else {
    const Pt3D d = PolygonSolidToolPoint(solid, 2) - p0;
    s.height = Pt3DDot(d, WorkPlaneAxis(2));
    v[3] = d.x, v[4] = d.y, v[5] = d.z, v[6] = s.sides;
  }
  ShowFields(gPolygonSolidToolFields);
  DataEntryBar_Update(solid);
  RecordGroup(solid, kind.pickUndo[mode], 3);
}

enum class PolygonSolidToolInput { Build, Again, Stop };

PolygonSolidToolInput ReadPoints(const PolygonToolKind& kind, std::uint8_t mode, Pt3D p[3]) {
  if (mode == 1) {
    switch (ReadPrimitiveBaseAndPoint(p, gPolygonSolidToolFields, kind.sizes->height * WorkPlaneAxis(2))) {
      case PrimitiveBaseInput::kRead: return PolygonSolidToolInput::Build;
      case PrimitiveBaseInput::kStop: return PolygonSolidToolInput::Stop;
      case PrimitiveBaseInput::kNone:
        if (!kind.noPointEnds) return PolygonSolidToolInput::Again;
        ToolChanged = 1;
        return PolygonSolidToolInput::Stop;
      case PrimitiveBaseInput::kShort:
      case PrimitiveBaseInput::kFinishedByValues: return PolygonSolidToolInput::Again;
    }
  }
  const int needed = mode + 1;
  int count = needed;
  short button = 0;
  ToolTracking(&count, std::span<Pt3D>(p, 3), 1, &button, 0, nullptr);
  if (PrimitiveToolStopped()) return PolygonSolidToolInput::Stop;
  if (count == 0 && kind.noPointEnds) {
    ToolChanged = 1;
    return PolygonSolidToolInput::Stop;
  }
  // Too few points build nothing; the same number is asked for again.
  return count == needed ? PolygonSolidToolInput::Build : PolygonSolidToolInput::Again;
}

PolygonSolidToolInput ReadDrag(const PolygonToolKind& kind, Pt3D p[3], Pt3D frame[3]) {
  PolygonToolSizes& s = *kind.sizes;
  const double before = s.height;
  double height = s.height;
  if (kind.modePrompt2) ShowStatusText(1, static_cast<int>(kind.modePrompt2));
  const bool dragged = BoxDragInput(static_cast<int>(kind.prompts[2]), p, &height, frame, kPolygonSolidToolHeightField) != 0;
  if (PrimitiveToolStopped()) return PolygonSolidToolInput::Stop;
  // A drag given up without the tool changing (a press in the data-entry
  // bar) keeps the pass, and with it the solid bound to the bar.
  if (!dragged) return PolygonSolidToolInput::Again;
  const bool below = Pt3DDot(frame[2], ReferenceNormal()) < 0;
  const double signedHeight = below ? -height : height;
  const bool keep = kind.heightMayBeNegative ? std::fabs(signedHeight) >= kPolygonSolidToolLeastSize : signedHeight >= kPolygonSolidToolLeastSize;
  if (keep) {
    s.height = height;
  } else {
    s.height = before;
    if (below) {
      // Built upwards with the height used before.
      frame[0] = -1.0 * frame[0];
      frame[2] = -1.0 * frame[2];
    }
  }
  return PolygonSolidToolInput::Build;
}

}  // namespace

void PolygonToolFirstRun(const PolygonToolKind& kind) {
  if (const double size = PrimitiveFirstRunSize(*kind.firstRun); size > 0)
    kind.sizes->radius = kind.sizes->radius2 = kind.sizes->height = size;
}

void PolygonTool(const PolygonToolKind& kind) {
  PolygonToolFirstRun(kind);
  if (*kind.lastMode > 2) *kind.lastMode = kind.defaultMode;
  SetupPrimitiveModeButtons(*kind.lastMode, kind.pictures, kind.tips);
  std::uint8_t& lastMode = *kind.lastMode;
  // The frame's loop takes a plain function; the kind rides along here for
  // the one tool that runs at a time.
  static const PolygonToolKind* running = nullptr;
  const PolygonToolKind* outer = running;
  running = &kind;
  RunPrimitiveModes(lastMode, kind.defaultMode, [](std::uint8_t mode) { PolygonTool_Run(*running, mode); });
  running = outer;
}

void PolygonTool_Run(const PolygonToolKind& kind, std::uint8_t mode) {
  if (mode > 2) return;
  const PolygonToolSizes& s = *kind.sizes;
  gPolygonSolidToolFields = ModeFields(mode);
  const Pt3D origin = WorkPlaneOrigin();
  auto& v = gPolygonSolidToolFields.values;
  v[0] = origin.x, v[1] = origin.y, v[2] = origin.z;
  if (mode == 0) v[3] = 2 * s.radius, v[4] = s.height;
  if (mode == 1) v[6] = 2 * s.radius;
  if (mode == 2) {
    const Pt3D diagonal =
        2 * s.radius * WorkPlaneAxis(0) + 2 * s.radius2 * WorkPlaneAxis(1) + s.height * WorkPlaneAxis(2);
    v[3] = diagonal.x, v[4] = diagonal.y, v[5] = diagonal.z;
  }
  v[static_cast<std::size_t>(kSidesField[mode])] = s.sides;
  DataEntryBar_SetMode(kind.currentField[mode]);
  ShowFields(gPolygonSolidToolFields);
  DataEntryBar_SetHandler(kind.handlers[mode], 1);
  while (true) {
    if (mode < 2) ShowStatusText(1, static_cast<int>(kind.prompts[mode]));
    Pt3D points[3]{};
    Pt3D frame[3]{};
    const PolygonSolidToolInput input = mode < 2 ? ReadPoints(kind, mode, points) : ReadDrag(kind, points, frame);
    if (input == PolygonSolidToolInput::Stop) break;
    if (input == PolygonSolidToolInput::Build) PolygonSolidToolCommit(kind, mode, PolygonSolidToolConstruct(kind, mode, points, frame));
  }
  DataEntryBar_SetHandler(nullptr, 1);
}

void PolygonTool_OnValues(const PolygonToolKind& kind, std::uint8_t mode, const DataEntryTexts& texts,
                          std::int16_t flag) {
  if (mode > 2) return;
  Fields typed;
  if (!PolygonSolidToolReadFields(mode, texts, typed)) return;
  const auto& v = typed.values;
  PolygonToolSizes next = *kind.sizes;
  Pt3D points[3];
  int count = mode + 1;
  const Pt3D p0{v[0], v[1], v[2]};
  points[0] = p0;
  if (mode == 0) {
    if (std::fabs(v[3]) < kPolygonSolidToolLeastSize || std::fabs(v[4]) < kPolygonSolidToolLeastSize || !SidesInRange(v[5])) return;
    next = {v[3] / 2, v[3] / 2, v[4], static_cast<std::int16_t>(v[5])};
  } else if (mode == 1) {
    points[1] = p0 + Pt3D{v[3], v[4], v[5]};
    const double height = (points[1] - p0).Length();
    if (std::fabs(v[6]) < kPolygonSolidToolLeastSize || !SidesInRange(v[7]) || height < kPolygonSolidToolLeastSize) return;
    next = {v[6] / 2, v[6] / 2, height, static_cast<std::int16_t>(v[7])};
  } else {
    const Pt3D d{v[3], v[4], v[5]};
    const double u = Pt3DDot(d, WorkPlaneAxis(0)), vv = Pt3DDot(d, WorkPlaneAxis(1)), w = Pt3DDot(d, WorkPlaneAxis(2));
    points[2] = p0 + d;
    points[1] = points[2] - w * WorkPlaneAxis(2);
    if (std::fabs(u) < kPolygonSolidToolLeastSize) return PolygonSolidToolRefuse(typed, kPolygonSolidToolNoWidthMessage, 3);
    if (std::fabs(vv) < kPolygonSolidToolLeastSize) return PolygonSolidToolRefuse(typed, kPolygonSolidToolNoDepthMessage, 4);
    if (std::fabs(w) < kPolygonSolidToolLeastSize) return PolygonSolidToolRefuse(typed, kPolygonSolidToolNoHeightMessage, 5);
    if (v[6] < kLeastPolygonSides) return PolygonSolidToolRefuse(typed, kTooFewSidesMessage, 6);
    if (v[6] > kMostPolygonSides) return PolygonSolidToolRefuse(typed, kTooManySidesMessage, 6);
    // A base typed from high to low coordinates keeps positive radii.
    next = {std::fabs(u) / 2, std::fabs(vv) / 2, w, static_cast<std::int16_t>(v[6])};
  }
  *kind.sizes = next;
  gPolygonSolidToolFields = typed;
  if (flag != 0) return;
  const PrimitiveBaseValues use = mode == 1 ? TakePrimitiveBaseForValues() : PrimitiveBaseValues::kNoBase;
  if (use == PrimitiveBaseValues::kUntyped) return;
  const bool fromBase = use == PrimitiveBaseValues::kFinish;
  if (SolidClass* solid = SolidToChange(kind, mode))
    BindPrimitiveMadeFromBase(fromBase, solid, Apply(kind, solid, points, count));
  if (mode == 0 && kind.pyramid) {
    gPolygonSolidToolFields.values[3] = 2 * next.radius, gPolygonSolidToolFields.values[4] = next.height, gPolygonSolidToolFields.values[5] = next.sides;
  }
  if (mode == 1) {
    gPolygonSolidToolFields.values[6] = 2 * next.radius, gPolygonSolidToolFields.values[7] = next.sides;
  }
  ShowFields(gPolygonSolidToolFields);
}
