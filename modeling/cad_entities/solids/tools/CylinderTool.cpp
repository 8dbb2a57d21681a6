#include "cad_entities/solids/tools/CylinderTool.h"

#include <array>
#include <cmath>
#include <new>
#include <string>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/PrimitiveParams.h"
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

CylinderToolSizes gCylinderSizes;
std::int16_t gCylinderFirstRun = 1;

namespace {

constexpr std::uint8_t kDefaultMode = 1;
constexpr double kLeastSize = 1e-6;
constexpr std::uint32_t kTitle = 2388, kNotNumberMessage = 7074;
constexpr std::uint32_t kCreateUndo = 1092, kDragPrompt = 3359;
constexpr std::uint32_t kNoWidthMessage = 3356, kNoDepthMessage = 3357, kNoHeightMessage = 3358;
constexpr std::uint32_t kDiameterLabel = 137, kHeightLabel = 648;

struct ModeSetup {
  std::uint32_t prompt;
  int points;  // 0 for the box drag
  int count;   // fields
  int current;
  std::array<std::uint32_t, 7> labels;
  std::array<std::uint8_t, 7> kinds;
  DataEntryBarHandler handler;
  std::uint32_t modifyUndo, createUndo;
};

const ModeSetup kModes[3] = {
    {1093, 1, 5, 4, {134, 135, 136, kDiameterLabel, kHeightLabel}, {5, 6, 7, 11, 11}, CylinderTool_OnValues0, 1086,
     1087},
    {1094, 2, 7, 6, {134, 135, 136, 150, 151, 152, kDiameterLabel}, {5, 6, 7, 8, 9, 10, 11}, CylinderTool_OnValues1,
     1088, 1089},
    {1095, 0, 6, 5, {134, 135, 136, 150, 151, kHeightLabel}, {5, 6, 7, 8, 9, 10}, CylinderTool_OnValues2, 1090, 1091},
};

struct Fields {
  int count = 0;
  std::array<std::string, kDataEntryFields> labels;
  std::array<double, kDataEntryFields> values{};
  std::array<std::uint8_t, kDataEntryFields> kinds{};
};
Fields gFields;
// The height last put into the height field of mode 2; a third pick on the
// base plane falls back to it.
double gShownHeight = 1.0;

void ShowFields(const Fields& f) {
  const char* labels[kDataEntryFields] = {};
  for (int i = 0; i < f.count; ++i) labels[i] = f.labels[static_cast<std::size_t>(i)].c_str();
  DataEntryBar_SetFields(f.count, labels, f.values.data(), f.kinds.data());
}

Fields ModeFields(const ModeSetup& setup) {
  Fields f;
  f.count = setup.count;
  for (int i = 0; i < setup.count; ++i) {
    f.labels[static_cast<std::size_t>(i)] = LanguageText(setup.labels[static_cast<std::size_t>(i)]);
    f.kinds[static_cast<std::size_t>(i)] = setup.kinds[static_cast<std::size_t>(i)];
  }
  return f;
}

void Message(std::uint32_t text) { ShowMessageBox(1, LanguageText(text).c_str(), LanguageText(kTitle).c_str()); }

// The typed values of the mode's fields, each starting at 0. A text that
// is no finite number refuses the whole input: the fields go back as they
// were and the user is told.
bool ReadFields(const ModeSetup& setup, const DataEntryTexts& texts, Fields& out) {
  out = ModeFields(setup);
  for (int i = 0; i < setup.count; ++i) {
    if (texts[i][0] == '\0') continue;
    if (!ParseBarNumber(texts[i], kDataEntryTextSize, &out.values[static_cast<std::size_t>(i)])) {
      if (gFields.count != setup.count) gFields = ModeFields(setup);
      ShowFields(gFields);
      Message(kNotNumberMessage);
      return false;
    }
  }
  return true;
}

void RecordGroup(EntData* entity, std::uint32_t name, int action) {
  if (!gUndo) return;
  gUndo->BeginGroup(LanguageText(name).c_str(), 1);
  entity->UndoAction(action, 0);
  gUndo->CloseGroup();
}

Pt3D Point(const SolidClass* solid, int i) {
  Pt3D p;
  if (solid && solid->GetNumDefPoints() > i) solid->GetPts(&p, i);
  return p;
}

Pt3D Axis(int which) {
  if (!gWorkPlane) return which == 0 ? Pt3D{1, 0, 0} : which == 1 ? Pt3D{0, 1, 0} : Pt3D{0, 0, 1};
  return which == 0 ? gWorkPlane->GetXAxis() : which == 1 ? gWorkPlane->GetYAxis() : gWorkPlane->GetNormal();
}

// The bound cylinder of the mode's subtype recorded for its change, or a
// new one of the subtype appended and recorded for its creation; null when
// none can be made.
SolidClass* CylinderToChange(const ModeSetup& setup, std::uint8_t mode) {
  const auto subtype = static_cast<std::uint8_t>(primitive_subtypes::kCylinder + mode);
  auto* bound = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  if (bound && bound->Header.SubType == subtype) {
    bound->Draw(4);
    RecordGroup(bound, setup.modifyUndo, 6);
    return bound;
  }
  auto* cylinder = new (std::nothrow) CylinderClass(subtype);
  if (!cylinder || !gEntList || !gEntList->Append(cylinder)) {
    delete cylinder;
    return nullptr;
  }
  if (mode != 1) {
    const Pt3D axes[2] = {Axis(0), Axis(1)};
    cylinder->SetAxes(axes);
  }
  RecordGroup(cylinder, setup.createUndo, 3);
  return cylinder;
}

void Show(SolidClass* solid) {
  solid->EnsureExtents();
  solid->Draw(1);
}

// A change the cylinder cannot be rebuilt from is taken back at once.
void Rebuild(SolidClass* solid) {
  if (solid->Regenerate())
    Show(solid);
  else
    DoUndoCommand(1);
}

void ApplyFirstRunDefaults() {
  if (!gCylinderFirstRun) return;
  gCylinderFirstRun = 0;
  const LengthUnit unit = GetDocumentUnit();
  double size = 0;
  if (unit == kUnitMillimetre) size = UnitToInches(10, kUnitMillimetre);
  if (unit == kUnitCentimetre) size = UnitToInches(1.0, kUnitCentimetre);
  if (size > 0) gCylinderSizes.radius = gCylinderSizes.radius2 = gCylinderSizes.height = size;
}

void SetupModeButtons() {
  static constexpr short kPictures[3] = {7280, 7281, 7282};
  static constexpr std::uint32_t kTips[3] = {1096, 1097, 1098};
  SetupPrimitiveModeButtons(LastCylinderSelect, kPictures, kTips);
}

SolidClass* Construct(std::uint8_t mode, Pt3D p[3], const Pt3D frame[3]) {
  const CylinderToolSizes& s = gCylinderSizes;
  CylinderClass* cylinder = nullptr;
  if (mode == 0) {
    cylinder = new (std::nothrow) CylinderClass(p[0], s.radius, s.radius, s.height);
    Pt3D snap[3];
    if (cylinder && gSCData && gSCData->GetSnapFrame(snap)) {
      cylinder->SetAxes(snap);
      cylinder->Rebuild();
    }
  } else if (mode == 1) {
    gCylinderSizes.height = (p[1] - p[0]).Length();
    cylinder = new (std::nothrow) CylinderClass(&p[0], &p[1], s.radius, s.radius);
  } else {
    cylinder = new (std::nothrow) CylinderClass(&p[0], &p[1], s.height, &frame[0], &frame[1]);
  }
  return cylinder;
}

// Appends a cylinder that has a body, shows it in the bar and records it;
// one without a body is dropped and the bar keeps what it held.
void Commit(std::uint8_t mode, SolidClass* cylinder) {
  if (!cylinder || !cylinder->data.body || !gEntList || !gEntList->Append(cylinder)) {
    delete cylinder;
    return;
  }
  Show(cylinder);
  const Pt3D p0 = Point(cylinder, 0);
  const Pt3D d = Point(cylinder, 1) - p0;
  auto& v = gFields.values;
  v[0] = p0.x, v[1] = p0.y, v[2] = p0.z;
  if (mode == 0) {
    v[3] = 2 * gCylinderSizes.radius, v[4] = gCylinderSizes.height;
  } else if (mode == 1) {
    v[3] = d.x, v[4] = d.y, v[5] = d.z, v[6] = 2 * gCylinderSizes.radius;
  } else {
    gCylinderSizes.height = cylinder->data.params[3];
    v[3] = d.x, v[4] = d.y, v[5] = gCylinderSizes.height;
    gShownHeight = gCylinderSizes.height;
  }
  ShowFields(gFields);
  DataEntryBar_Update(cylinder);
  RecordGroup(cylinder, kCreateUndo, 3);
}

// Reads the pass's input; false when the tool is to stop.
bool ReadInput(std::uint8_t mode, Pt3D p[3], Pt3D frame[3]) {
  if (mode < 2) {
    int count = kModes[mode].points;
    short button = 0;
    ToolTracking(&count, std::span<Pt3D>(p, 3), 1, &button, 0, nullptr);
    // Input that ended without its points ends the tool.
    if (!PrimitiveToolStopped() && count < kModes[mode].points) ToolChanged = 1;
    return !PrimitiveToolStopped();
  }
  double height = gCylinderSizes.height;
  if (!BoxDragInput(static_cast<int>(kDragPrompt), p, &height, frame)) return false;
  gCylinderSizes.height = height < kLeastSize ? gShownHeight : height;
  return !PrimitiveToolStopped();
}

// Sends back the parsed values after a refusal, with the failing field made
// current.
void Refuse(const Fields& typed, std::uint32_t message, int field) {
  gFields = typed;
  ShowFields(gFields);
  DataEntryBar_SetMode(field);
  Message(message);
}

}  // namespace

void CylinderTool() {
  ApplyFirstRunDefaults();
  if (LastCylinderSelect > 2) LastCylinderSelect = kDefaultMode;
  SetupModeButtons();
  RunPrimitiveModes(LastCylinderSelect, CylinderTool_Run);
}

void CylinderTool_Run(std::uint8_t mode) {
  if (mode > 2) return;
  const ModeSetup& setup = kModes[mode];
  const CylinderToolSizes& s = gCylinderSizes;
  gFields = ModeFields(setup);
  const Pt3D origin = gWorkPlane ? gWorkPlane->GetOrigin() : Pt3D{};
  auto& v = gFields.values;
  v[0] = origin.x, v[1] = origin.y, v[2] = origin.z;
  if (mode == 0) v[3] = 2 * s.radius, v[4] = s.height;
  if (mode == 1) v[5] = s.height, v[6] = 2 * s.radius;
  if (mode == 2) v[5] = s.height;
  gShownHeight = s.height;
  DataEntryBar_SetMode(setup.current);
  ShowFields(gFields);
  DataEntryBar_SetHandler(setup.handler, 1);
  while (true) {
    ShowStatusText(1, static_cast<int>(setup.prompt));
    Pt3D points[3]{};
    Pt3D frame[3]{};
    if (!ReadInput(mode, points, frame)) break;
    Commit(mode, Construct(mode, points, frame));
  }
  DataEntryBar_SetHandler(nullptr, 1);
}

void CylinderTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const ModeSetup& setup = kModes[0];
  Fields typed;
  if (!ReadFields(setup, texts, typed)) return;
  const auto& v = typed.values;
  if (std::fabs(v[3]) < kLeastSize || std::fabs(v[4]) < kLeastSize) return;
  gCylinderSizes = {v[3] / 2, v[3] / 2, v[4], 1.0};
  gFields = typed;
  if (flag != 0) return;
  if (SolidClass* cylinder = CylinderToChange(setup, 0)) {
    const Pt3D p0{v[0], v[1], v[2]};
    cylinder->AssignPoints(&p0, 1);
    auto& params = cylinder->data.params;
    params[0] = gCylinderSizes.radius, params[1] = 1.0, params[2] = gCylinderSizes.radius2;
    params[3] = gCylinderSizes.height;
    Rebuild(cylinder);
  }
  ShowFields(gFields);
}

void CylinderTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const ModeSetup& setup = kModes[1];
  Fields typed;
  if (!ReadFields(setup, texts, typed)) return;
  const auto& v = typed.values;
  const Pt3D p[2] = {{v[0], v[1], v[2]}, Pt3D{v[0], v[1], v[2]} + Pt3D{v[3], v[4], v[5]}};
  const double height = (p[1] - p[0]).Length();
  if (std::fabs(v[6]) < kLeastSize || height < kLeastSize) return;
  gCylinderSizes = {v[6] / 2, v[6] / 2, height, 1.0};
  gFields = typed;
  if (flag != 0) return;
  if (SolidClass* cylinder = CylinderToChange(setup, 1)) {
    cylinder->AssignPoints(p, 2);
    auto& params = cylinder->data.params;
    params[0] = gCylinderSizes.radius, params[1] = 1.0, params[2] = gCylinderSizes.radius2;
    params[3] = gCylinderSizes.height;
    Rebuild(cylinder);
  }
  ShowFields(gFields);
}

void CylinderTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const ModeSetup& setup = kModes[2];
  Fields typed;
  if (!ReadFields(setup, texts, typed)) return;
  const auto& v = typed.values;
  const Pt3D x = Axis(0), y = Axis(1), n = Axis(2);
  const Pt3D origin = gWorkPlane ? gWorkPlane->GetOrigin() : Pt3D{};
  const Pt3D p0{v[0], v[1], v[2]};
  const Pt3D q = p0 + Pt3D{v[3], v[4], v[5]};
  const Pt3D p1 = q - Pt3DDot(q - origin, n) * n;
  const Pt3D m = 0.5 * (p0 + p1);
  const Pt3D fX = p0 + Pt3DDot(m - p0, x) * x;
  const Pt3D fY = p0 + Pt3DDot(m - p0, y) * y;
  const double rX = (m - fY).Length(), rY = (m - fX).Length(), h = (q - p1).Length();
  if (rX < kLeastSize) return Refuse(typed, kNoWidthMessage, 3);
  if (rY < kLeastSize) return Refuse(typed, kNoDepthMessage, 4);
  if (h < kLeastSize) return Refuse(typed, kNoHeightMessage, 5);
  gCylinderSizes = {rX, rY, h, rY / rX};
  gFields = typed;
  if (flag != 0) return;
  if (SolidClass* cylinder = CylinderToChange(setup, 2)) {
    const Pt3D points[3] = {p0, p1, q};
    cylinder->AssignPoints(points, 3);
    CylinderSetParams(cylinder, RoundParams{h, rX, rY / rX, rX});
    Rebuild(cylinder);
  }
  ShowFields(gFields);
}
