#include "cad_entities/core/commands/SimplifySelection.h"

#include "acis/SimplifyEntity.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/PointClass.h"
#include "math/Xform3D.h"
#include "misc/SelectSet.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kSimplifySelectionTextGroup = 4980;
constexpr std::uint32_t kTextLookedAt = 4981;
constexpr std::uint32_t kTextCurvesLookedAt = 4982;
constexpr std::uint32_t kTextSimplified = 4983;
constexpr std::uint32_t kTextCurvesSimplified = 4984;
constexpr std::uint32_t kTextFaces = 4985;
constexpr std::uint32_t kTextFreeForm = 4986;
constexpr std::uint32_t kTextConverted = 4987;
constexpr std::uint32_t kSimplifySelectionTextTitle = 4743;
// How far a simpler curve may stray from the one it replaces.
constexpr double kCurveTolerance = 0.001;
// A curve no longer than this has collapsed to a point.
constexpr double kCollapsedLength = 1e-7;

BodySimplifyFn gSimplify = SimplifyBody;

// The copy takes the old body's place: created, linked in its stead, the old
// one deleted; one undo replays all three.
void SwapBody(EntData* old, EntData* copy, UndoManager* undo) {
  gEntList->Append(copy);
  if (undo) {
    // Undoing the creation must not take the dependants along: the links go
    // back to the old entity first.
    undo->RecordCreate(copy, UndoCreate::kKeepDependants);
    undo->RecordReplace(old, copy);
  }
  LINK_ReplaceEntity(old, copy);
  if (undo)
    undo->RecordFlag(old, UndoFlag::kDelete);
  else
    old->Header.Deleted = 2;
}

// The simpler curve takes the old one's place: created, linked in its stead;
// the old one stays in the list as a hidden member, no longer drawn.
void SwapCurve(EntData* old, EntData* simpler, UndoManager* undo) {
  gEntList->Append(simpler);
  if (undo) {
    undo->RecordCreate(simpler, UndoCreate::kKeepDependants);
    undo->RecordReplace(old, simpler);
  }
  LINK_ReplaceEntity(old, simpler);
  if (undo)
    undo->RecordFlag(old, UndoFlag::kMakeMember);
  else
    old->Header.Member = 1;
}

void SimplifyCurveOne(EntData* curve, SimplifyReport& report, UndoManager* undo) {
  EntData* simpler = nullptr;
  if (CurveClass::GetLength(curve) <= kCollapsedLength) {
    Pt3D start{}, tangent{};
    if (!CurveClass::Evaluate(curve, 0.0, 1, &start, &tangent)) return;
    PointClass* point = PointClass::ConstructAt(start);
    if (!point) return;
    CopyEntityData(curve, point);
    simpler = point;
  } else if (!SimplifyCurve(curve, kCurveTolerance, &simpler) || !simpler) {
    return;
  }
  ++report.curvesSimplified;
  SwapCurve(curve, simpler, undo);
}

void SimplifyOne(EntData* entity, SimplifyReport& report, UndoManager* undo) {
  EntData* copy = entity->Copy(Xform3D().SetIdentity());
  if (!copy) return;
  int counts[4] = {};
  const short done = gSimplify(copy, counts);
  if (done && counts[2] < counts[0]) {
    report.freeFormBefore += counts[0];
    report.analyticBefore += counts[1];
    report.freeFormAfter += counts[2];
    SwapBody(entity, copy, undo);
    return;
  }
  report.freeFormBefore += counts[0];
  report.freeFormAfter += counts[0];
  report.analyticBefore += counts[1];
  delete copy;
}

}  // namespace

void SetBodySimplifier(BodySimplifyFn simplify) { gSimplify = simplify ? simplify : SimplifyBody; }

std::string SimplifyReportText(const SimplifyReport& r) {
  std::string text;
  if (r.freeFormBefore + r.analyticBefore > 0) {
    text += LanguageText(kTextLookedAt) + " " + std::to_string(r.freeFormBefore + r.analyticBefore) + " " +
            LanguageText(kTextFaces) + ".\n" + LanguageText(kTextSimplified) + " " + std::to_string(r.freeFormBefore) +
            " " + LanguageText(kTextFreeForm) + " " + std::to_string(r.freeFormBefore - r.freeFormAfter) + " " +
            LanguageText(kTextConverted) + ".";
  }
  if (r.curvesLookedAt != 0) {
    text += "\n" + LanguageText(kTextLookedAt) + " " + std::to_string(r.curvesLookedAt) + " " +
            LanguageText(kTextCurvesLookedAt) + "\n" + LanguageText(kTextSimplified) + " " +
            std::to_string(r.curvesSimplified) + " " + LanguageText(kTextCurvesSimplified) + ".";
  }
  return text;
}

SimplifyReport SimplifySelection() {
  SimplifyReport report;
  if (!gEntList) return report;
  UndoManager* undo = gUndo;
  const bool grouped = undo && undo->BeginGroup(LanguageText(kSimplifySelectionTextGroup).c_str(), 1);
  // The copies appended while walking are never walked themselves.
  EntListElement* const last = gEntList->Tail();
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (x && x->Header.Selected && !x->Header.Deleted) {
      const short block = x->HasCurveBlock();
      if (block == 1) {
        ++report.curvesLookedAt;
        SimplifyCurveOne(x, report, grouped ? undo : nullptr);
      } else if (block == EntKind::kSolid || block == EntKind::kKernelSurface)
        SimplifyOne(x, report, grouped ? undo : nullptr);
    }
    if (e == last) break;
  }
  if (grouped) undo->CloseGroup();
  if (gSelect) gSelect->DropUnselected();
  const std::string text = SimplifyReportText(report);
  if (!text.empty())
    ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kSimplifySelectionTextTitle).c_str());
  return report;
}
