/*
 * Lets the user bend a solid about a drawn line or along a picked curve, and later retype or flip
 * the result. BendTool reruns the mode chosen on the status line; each mode gathers picks and
 * points and hands them to CreateBend or CreateBendToCurve. These link a new solid to its sources,
 * rebuild it, and append and record it only once it has a body. Edits to an existing bend, from
 * the entry bar or a Ctrl tap, go through ChangeBend, which restores the old state when the
 * rebuild fails. The typed radius and angle are shared through BendToolValues.
 */
#include "cad_entities/solids/tools/BendTool.h"

#include <cmath>
#include <string>

#include "acis/AcisPicks.h"
#include "acis/FaceEvaluation.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidWarps.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kStateLink = 4;
constexpr std::uint8_t kBendToolDeletedByTool = 2;
// Largest gap, in model coordinates, at which CreateBend still takes the line's start as lying on
// a face; beyond it the pick point decides the face.
constexpr double kOnFace = 0.0001;
constexpr double kOnLine = 0.0001;
// A line drawn from an edge starts on two faces at once, so the face is looked up a hundredth of
// the way along: for a line from (0, 0, 0) to (200, 0, 0) that is at (2, 0, 0).
constexpr double kStartFraction = 0.01;
// Sizes the tables in SetupStatusLine and bounds both the remembered mode and the pressed field,
// so a new mode has to raise it.
constexpr std::uint8_t kModes = 3;

Pt3D Minus(const Pt3D& a, const Pt3D& b) { return Pt3D(a.x - b.x, a.y - b.y, a.z - b.z); }
double Length(const Pt3D& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
double Dot(const Pt3D& a, const Pt3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The unit vector, or zero for one without length.
Pt3D BendToolUnit(const Pt3D& v) {
  const double length = Length(v);
  return length > 0 ? Pt3D(v.x / length, v.y / length, v.z / length) : Pt3D(0, 0, 0);
}

// Clamping t measures points beyond an end to that end. For a = (0, 0, 0), b = (10, 0, 0) and p =
// (13, 4, 0), t is 1.3, becomes 1, and the distance is 5.
double DistanceToSegment(const Pt3D& p, const Pt3D& a, const Pt3D& b) {
  const Pt3D ab = Minus(b, a);
  const double length2 = Dot(ab, ab);
  // A segment without length would divide by zero; t = 0 then measures to a.
  double t = length2 > 0 ? Dot(Minus(p, a), ab) / length2 : 0;
  t = std::fmax(0.0, std::fmin(1.0, t));
  return Length(Minus(p, Pt3D(a.x + ab.x * t, a.y + ab.y * t, a.z + ab.z * t)));
}

// A bend along a curve has another subtype and fails here, so the bar and the flip leave it alone.
bool IsBend(const EntData* e) {
  return e && e->Header.IsType(EntKind::kSolid) && e->Header.SubType == WarpSubtype::kBend && !e->Header.Deleted;
}

// The bend must be bound to the bar and also still be selected; otherwise neither typed values nor
// a Ctrl tap change it.
SolidClass* BoundBend() {
  EntData* e = DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr;
  return IsBend(e) && e->Header.Selected ? dynamic_cast<SolidClass*>(e) : nullptr;
}

// Meant for entities that are not yet in the entity list: the memory is freed here, so a caller
// must not have appended the entity.
void Discard(EntData* e) {
  LINK_RemoveLinks(e, false, false);
  e->Header.SetDeleted(kBendToolDeletedByTool);
  delete e;
}

// Changes the bend as one undo step; when it cannot be rebuilt the step is
// undone (or, without undo, the old values put back).
template <class Change>
short ChangeBend(SolidClass* bend, std::uint32_t undoText, Change&& change) {
  bend->Draw(4);
  const Pt3D oldRoot = bend->HasPoints() && bend->GetNumDefPoints() > 0 ? *bend->RefPts(0) : Pt3D(0, 0, 0);
  // Needed for the path without undo. Only the root point, xDir and params are put back there, so
  // a change that touches another field needs that field restored as well.
  const SolidData old = bend->data;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(undoText).c_str(), 1);
  // Recorded before the change runs, so that the step holds the old state for DoUndoCommand to
  // bring back.
  bend->UndoAction(6, 0);
  if (grouped) gUndo->CloseGroup();
  change(*bend);
  bend->Header.OutOfDate = 1;
  if (bend->Rebuild() && bend->data.body) {
    bend->Draw(1);
    if (DataEntryBarExists()) DataEntryBar_Update(bend);
    return 1;
  }
  if (grouped) {
    DoUndoCommand(1);
  } else {
    if (bend->HasPoints() && bend->GetNumDefPoints() > 0) bend->SetPts(0, oldRoot);
    bend->data.xDir = old.xDir;
    bend->data.params = old.params;
    bend->Header.OutOfDate = 1;
    // The body has to be made again from the restored values, as the last rebuild ran with the
    // rejected ones.
    bend->Rebuild();
  }
  bend->Draw(1);
  return 0;
}

void SetupStatusLine() {
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  const std::uint32_t texts[kModes] = {kBendAboutLineText, kBendCentredText, kBendAlongCurveText};
  const int pictures[kModes] = {kBendAboutLinePicture, kBendCentredPicture, kBendAlongCurvePicture};
  for (std::uint8_t i = 0; i < kModes; ++i) {
    const std::string help = LanguageText(texts[i]);
    line.SetField(kStatusIconButton, i, 1, pictures[i], 0, "", help.c_str());
  }
  // A remembered mode out of range shows as mode 0, which is also what the default branch of
  // BendTool runs.
  line.PressedField = LastBendSelect < kModes ? LastBendSelect : 0;
  line.ClearSelection();
  line.Draw();
}

void SetupBar() {
  if (!DataEntryBarExists()) return;
  const std::string radius = LanguageText(kBendRadiusLabel), angle = LanguageText(kBendAngleLabel);
  // The pointers refer to the two strings above, which must live until the fields are set. The
  // order matters too: OnBendValuesChanged reads the radius from text 0 and the angle from text 1.
  const char* labels[] = {radius.c_str(), angle.c_str()};
  const double values[] = {BendToolValues().radius, BendToolValues().angle};
  const std::uint8_t kinds[] = {DataEntryKind::kLength, DataEntryKind::kAngle};
  DataEntryBar_SetFields(2, labels, values, kinds);
  DataEntryBar_SetHandler(OnBendValuesChanged, 1);
  // BendAboutLineTool sets this flag to 1 again and removes the handler when it ends.
  DataEntryBar_SetFlag(0);
}

// The picked solid and where it was picked; false when nothing was picked.
bool PickTarget(std::int16_t option, EntData*& target, Pt3D& picked) {
  SelectRequest request = gSelect->Mask;
  request.PickFlags = 0x20;
  request.MaxCount = 1;
  // The request starts as a copy of the general mask, so every kind is cleared before solids alone
  // are let in.
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  request.KindFilter[EntKind::kSolid] = 1;
  // An entity bound to the bar, such as the bend just made, changes only the prompt; the pick
  // works the same way.
  const bool bound = DataEntryBarExists() && DataEntryBar_GetEntity(1) != nullptr;
  const std::uint32_t prompt = option == 0 ? (bound ? kBendPickBoundPrompt : kBendPickPrompt)
                                           : (bound ? kBendCentredPickBoundPrompt : kBendCentredPickPrompt);
  ShowStatusText(1, static_cast<int>(prompt));
  gSelect->SelectEntities(request, 0, 0);
  if (ToolChanged || gSelect->Count() == 0) return false;
  const PickRecord& record = gSelect->SelList()[0];
  target = record.Entity;
  picked = record.HitPoints[0];
  return target != nullptr;
}

}  // namespace

BendValues& BendToolValues() {
  static BendValues values;
  return values;
}

// Both points must lie on the segment itself, not merely on its extension, so a longer line serves
// too: one from x = 0 to 10 holds a bend from 2 to 6. A created line belongs to the caller until
// it is appended.
EntData* FindOrCreateAxisLine(const Pt3D& l0, const Pt3D& l1, bool& created) {
  created = false;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* line = e->GetEnt();
      if (!line || line->Header.Deleted || !line->Header.Shown || !line->Header.IsType(EntKind::kLine)) continue;
      if (!line->HasPoints() || line->GetNumDefPoints() < 2) continue;
      Pt3D a, b;
      line->GetPts(&a, 0);
      line->GetPts(&b, 1);
      if (DistanceToSegment(l0, a, b) <= kOnLine && DistanceToSegment(l1, a, b) <= kOnLine) return line;
    }
  created = true;
  return LineClass::ConstructFromTwoPoints(l0, l1);
}

// Finds the face normal first, then builds, links and rebuilds the bend, and only then appends and
// records it. Keep that order: Discard may free the bend and a new line only while they are
// outside the list.
SolidClass* CreateBend(EntData* target, const Pt3D& l0, const Pt3D& l1, const Pt3D& picked, std::int16_t option) {
  auto* solid = dynamic_cast<SolidClass*>(target);
  if (!solid) return nullptr;
  const Pt3D start(l0.x + (l1.x - l0.x) * kStartFraction, l0.y + (l1.y - l0.y) * kStartFraction,
                   l0.z + (l1.z - l0.z) * kStartFraction);
  Pt3D foot;
  double u = 0, v = 0;
  int face = -1;
  // A closest point can be found for a line drawn well off the solid, hence the distance test. The
  // pick point below gets no such test: its nearest face is taken at any distance.
  bool found = ClosestPointOnEntityFaces(solid, start, &foot, &u, &v, &face) && Length(Minus(foot, start)) <= kOnFace;
  if (!found) {
    face = -1;
    found = ClosestPointOnEntityFaces(solid, picked, &foot, &u, &v, &face) != 0;
  }
  Pt3D point, normal;
  if (!found || !EvaluateEntityFace(solid, face, u, v, &point, &normal)) return nullptr;

  auto* bend = new SolidClass;
  bend->Header.SubType = WarpSubtype::kBend;
  bend->AssignPoints(&l0, 1);
  // Coinciding points give a zero direction here; whether such a bend can stand is left to
  // Rebuild.
  bend->data.xDir = BendToolUnit(Minus(l1, l0));
  bend->data.yDir = BendToolUnit(normal);
  bend->data.params[0] = BendToolValues().radius;
  bend->data.params[1] = BendToolValues().angle;
  bend->data.S1 = option;
  bool created = false;
  EntData* line = FindOrCreateAxisLine(l0, l1, created);
  // The solid is linked first and the line second; FlipBend later asks for number 2 of this link
  // kind to get the line.
  LINK_AddLink(solid, bend, LINK_SOLID_BEND, 0, kStateLink);
  if (line) LINK_AddLink(line, bend, LINK_SOLID_BEND, 0, kStateLink);
  if (!bend->Rebuild() || !bend->data.body) {
    Discard(bend);
    // Only a line made for this bend is freed; a line the user already had is kept.
    if (created && line) Discard(line);
    return nullptr;
  }
  if (gEntList) {
    if (created && line) gEntList->Append(line);
    gEntList->Append(bend);
  }
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kBendUndoText).c_str(), 0);
  CopyEntityAttributes(solid, bend);
  solid->UndoAction(5, UndoFlag::kMakeMember);
  bend->UndoAction(3, 0);
  if (created && line) line->UndoAction(3, 0);
  if (grouped) gUndo->CloseGroup();
  solid->Draw(0);
  bend->Draw(1);
  if (created && line) line->Draw(1);
  if (DataEntryBarExists()) DataEntryBar_Update(bend);
  return bend;
}

void OnBendValuesChanged(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t noApply) {
  double value = 0;
  BendValues& values = BendToolValues();
  // The finite test keeps infinity and NaN out of the shared values. They are stored even when no
  // bend is changed, since the next CreateBend reads them.
  if (ReadToolValue(texts[0], value) && std::isfinite(value)) values.radius = value;
  if (ReadToolValue(texts[1], value) && std::isfinite(value)) values.angle = value;
  if (noApply) return;
  SolidClass* bend = BoundBend();
  if (!bend) return;
  ChangeBend(bend, kBendValuesUndoText, [&](SolidClass& b) {
    b.data.params[0] = values.radius;
    b.data.params[1] = values.angle;
  });
}

short FlipBend(SolidClass* bend) {
  if (!IsBend(bend) || !bend->HasPoints() || bend->GetNumDefPoints() < 1) return 0;
  const Pt3D root = *bend->RefPts(0);
  // The root goes to the far end of the bend's line; the line stays as the
  // user drew it.
  Pt3D newRoot = root;
  // Without a linked line of two points the root stays where it is and only the direction is
  // reversed.
  EntData* line = nullptr;
  if (LINK_GetPLink(bend->Links, LINK_SOLID_BEND, 2, &line) && line && line->HasPoints() &&
      line->GetNumDefPoints() >= 2) {
    Pt3D a, b;
    line->GetPts(&a, 0);
    line->GetPts(&b, 1);
    // The end farther from the root is the other end: on a line from 0 to 10 a root at 0 moves to
    // 10, and a second flip brings it back to 0. Comparing distances also works when the root is
    // slightly off the end.
    newRoot = Length(Minus(a, root)) <= Length(Minus(b, root)) ? b : a;
  }
  return ChangeBend(bend, kBendFlipUndoText, [&](SolidClass& b) {
    b.SetPts(0, newRoot);
    b.data.xDir = Pt3D(-b.data.xDir.x, -b.data.xDir.y, -b.data.xDir.z);
    if (b.data.S1 != 0) b.data.params[1] = -b.data.params[1];
  });
}

short BendCtrlKeyHook(short state) {
  if (!globals || !globals->CtrlTapped(state)) return 1;
  if (SolidClass* bend = BoundBend()) FlipBend(bend);
  return 1;
}

// Serves one bend after another until a pick is empty, a point is missing or the tool changes.
// BendTool then starts it again, unless another tool was chosen.
void BendAboutLineTool(std::int16_t option) {
  SetupBar();
  if (globals) globals->SetControlKeyHook(BendCtrlKeyHook);
  const PickLoopHooks hooks = GetPickLoopHooks();
  // Without pick input each pass would end at once, and BendTool would spin; waiting avoids that.
  if (!gSelect || !hooks.nextEvent || !hooks.dragRect) {
    WaitForToolChange();
  } else {
    while (ToolChanged == 0) {
      EntData* target = nullptr;
      Pt3D picked;
      if (!PickTarget(option, target, picked)) break;
      ShowStatusText(1, static_cast<int>(option == 0 ? kBendLinePrompt : kBendCentredLinePrompt));
      InputEvent event;
      event.Init(2, 2);
      event.GetInputEvent(kInputUntilMinimum);
      const bool given = !ToolChanged && event.count >= 2;
      // The points are copied out here because the event is destroyed before they are used.
      const Pt3D l0 = given ? event.GetPt(0) : Pt3D(), l1 = given ? event.GetPt(1) : Pt3D();
      event.Destroy();
      if (!given) break;
      // The result is not needed: after a bend that failed, the loop asks for the next solid just
      // the same.
      CreateBend(target, l0, l1, picked, option);
      gSelect->DeselectAll(1);
    }
  }
  // Every way out of the loop comes through here, so the bar and the Ctrl hook do not keep calling
  // into this tool afterwards.
  if (DataEntryBarExists()) {
    DataEntryBar_SetFlag(1);
    DataEntryBar_SetHandler(nullptr, 1);
  }
  if (globals) globals->SetControlKeyHook(nullptr);
}

// Follows the order of CreateBend but looks up no face, as the four points take the place of the
// normal. The curve belongs to the user, so on failure only the bend is discarded.
SolidClass* CreateBendToCurve(EntData* target, EntData* curve, const Pt3D (&lines)[4]) {
  auto* solid = dynamic_cast<SolidClass*>(target);
  if (!solid || !curve) return nullptr;
  auto* bend = new SolidClass;
  bend->Header.SubType = WarpSubtype::kBendToCurve;
  bend->AssignPoints(lines, 4);
  LINK_AddLink(solid, bend, LINK_SOLID_BEND, 0, kStateLink);
  LINK_AddLink(curve, bend, LINK_SOLID_BEND, 0, kStateLink);
  if (!bend->Rebuild() || !bend->data.body) {
    Discard(bend);
    return nullptr;
  }
  if (gEntList) gEntList->Append(bend);
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kBendUndoText).c_str(), 0);
  CopyEntityAttributes(solid, bend);
  solid->UndoAction(5, UndoFlag::kMakeMember);
  bend->UndoAction(3, 0);
  if (grouped) gUndo->CloseGroup();
  solid->Draw(0);
  bend->Draw(1);
  if (DataEntryBarExists()) DataEntryBar_Update(bend);
  return bend;
}

void BendToCurveTool() {
  const PickLoopHooks hooks = GetPickLoopHooks();
  if (!gSelect || !hooks.nextEvent || !hooks.dragRect) {
    WaitForToolChange();
    return;
  }
  while (ToolChanged == 0) {
    SelectRequest request = gSelect->Mask;
    request.PickFlags = 0x20;
    request.MaxCount = 1;
    SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
    ShowStatusText(1, static_cast<int>(kBendCurveTargetPrompt));
    gSelect->SelectEntities(request, 0, 0);
    if (ToolChanged || gSelect->Count() == 0) break;
    EntData* target = gSelect->SelList()[0].Entity;
    // Cleared so that the next list starts with the curve; the solid is remembered in target.
    gSelect->DeselectAll(0);
    SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
    ShowStatusText(1, static_cast<int>(kBendCurvePrompt));
    gSelect->SelectEntities(request, 0, 0);
    if (ToolChanged || gSelect->Count() == 0) break;
    EntData* curve = gSelect->SelList()[0].Entity;
    Pt3D lines[4];
    bool given = true;
    for (int line = 0; line < 2 && given; ++line) {
      ShowStatusText(1, static_cast<int>(line == 0 ? kBendCurveFirstLinePrompt : kBendCurveSecondLinePrompt));
      InputEvent event;
      event.Init(2, 2);
      event.GetInputEvent(kInputUntilMinimum);
      given = !ToolChanged && event.count >= 2;
      if (given) {
        lines[2 * line] = event.GetPt(0);
        lines[2 * line + 1] = event.GetPt(1);
      }
      event.Destroy();
    }
    if (!given) break;
    CreateBendToCurve(target, curve, lines);
    gSelect->DeselectAll(1);
  }
}

void BendTool() {
  SetupStatusLine();
  while (ToolChanged == 0) {
    switch (LastBendSelect) {
      case 1: BendAboutLineTool(1); break;
      case 2: BendToCurveTool(); break;
      default: BendAboutLineTool(0); break;
    }
    // A click on the status line chooses the mode; it is no tool change.
    if (ToolChanged != kStatusFieldChanged) continue;
    // Cleared so that the loop goes on with the newly pressed mode; any other nonzero value ends
    // it at the loop condition.
    ToolChanged = 0;
    if (gStatusLine && gStatusLine->PressedField < kModes) LastBendSelect = gStatusLine->PressedField;
    SetupStatusLine();
  }
  if (gStatusLine) gStatusLine->Clear();
}
