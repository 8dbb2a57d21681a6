// Committing what the ellipse and conic tools make, and the values typed
// into the data-entry bar for them: the centre and radii of an ellipse, the
// rho of a conic.
#include <cmath>
#include <memory>
#include <new>

#include "base/IString.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/tools/EllipseTools.h"
#include "math/Pt3DGeometry.h"
#include "misc/DataEntryNumber.h"
#include "undo/UndoManager.h"

double gConicRho = 0.707;
// Radii in inches, shared by the bar and the tools: typed values are written here, and showing an
// ellipse overwrites them with its own.
double gEllipseMajor = 0.5;
double gEllipseMinor = 0.5;
double gEllipseBarAngle1 = 0.0;
double gEllipseBarAngle2 = 90.0;

namespace {

constexpr std::uint32_t kNewEllipseTitle = 260;
constexpr std::uint32_t kNewConicTitle = 263;
constexpr std::uint32_t kRhoTitle = 255;
constexpr std::uint32_t kRhoLabel = 254;
constexpr std::uint32_t kEllipseLabels[7] = {134, 135, 136, 256, 258, 257, 259};
constexpr double kLeastRho = 0.501;
constexpr double kMostRho = 0.999;

// The entity committed last and the one typed values act on, kept by id:
// the user may delete either between two uses.
std::int32_t gLastEntityId = 0;
// Kept apart from gLastEntityId, so that forgetting the source of the Ctrl copies leaves the
// entity that typed values act on.
std::int32_t gBarEntityId = 0;

// Searches the whole list. An id of 0 means no entity, and a deleted one counts as not found, so
// callers have to handle null.
EntData* FindEntity(std::int32_t id) {
  if (id == 0 || !gEntList) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* entity = e->GetEnt(); entity && entity->Header.EntityId == id && !entity->Header.Deleted)
      return entity;
  return nullptr;
}

// One undo group of one action on the entity (3 its creation, 6 its data).
void EllipseToolValuesRecordAsStep(EntData* entity, int action, std::uint32_t title) {
  if (UndoManager* undo = gUndo) {
    const LocalString text(title);
    undo->BeginGroup(text.c_str() ? text.c_str() : "", 1);
    entity->UndoAction(action, 0);
    undo->CloseGroup();
  }
}

void Bind(EntData* entity) {
  gBarEntityId = entity ? entity->Header.EntityId : 0;
  DataEntryBar_Update(entity);
}

// A text that is not a number leaves the value as it was.
bool EllipseToolValuesReadNumber(const char* text, double* value) { return ReadDataEntryNumber(text, value); }

std::string Label(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

}  // namespace

// Takes ownership whatever happens: the entity ends up in the list, or is deleted and 0 is
// returned. A null entity is refused in the same way.
short FinishToolEntity(EntData* entity) {
  // An entity that cannot exist is never committed.
  if (!entity || entity->GetNumDefPoints() == 0 || !gEntList || !entity->Regenerate()) {
    delete entity;
    return 0;
  }
  if (!gEntList->Append(entity)) {
    delete entity;
    return 0;
  }
  entity->Draw(1);
  Bind(entity);
  // The creation is recorded only after the append succeeded, so a refused entity leaves no undo
  // step.
  EllipseToolValuesRecordAsStep(entity, 3, entity->Header.Kind == EntKind::kConic ? kNewConicTitle : kNewEllipseTitle);
  gLastEntityId = entity->Header.EntityId;
  return 1;
}

EntData* LastToolEntity() { return FindEntity(gLastEntityId); }

void ForgetLastToolEntity() { gLastEntityId = 0; }

EntData* EllipseBarEntity() { return FindEntity(gBarEntityId); }

void SetEllipseCorner(EllipseClass* ellipse, double major, double minor) {
  // The corner is built from the centre, so both points must be there already.
  if (!ellipse || !ellipse->Pts || ellipse->NumDefPts < 2) return;
  Pt3D x, y, dx, dy;
  ellipse->GetXAxis(&x);
  ellipse->GetYAxis(&y);
  Pt3DScaleTo(&dx, x, major);
  Pt3DScaleTo(&dy, y, minor);
  // The corner is the centre plus the major radius along X and the minor along Y: centre (1, 1,
  // 0), radii 3 and 2 and axes along the world's give (4, 3, 0).
  ellipse->Pts[1] = ellipse->Pts[0] + dx + dy;
}

void ShowEllipseBar(EllipseClass* ellipse) {
  Pt3D at = gWorkPlane ? gWorkPlane->GetOrigin() : Pt3D{0, 0, 0};
  if (ellipse && ellipse->Pts && ellipse->NumDefPts > 0) at = ellipse->Pts[0];
  ShowEllipseBarAt(at, ellipse);
}

void ShowEllipseBarAt(const Pt3D& at, EllipseClass* ellipse) {
  // An ellipse overwrites the shared radii and resets the angles to 0 and 90; without one the bar
  // shows the values typed last.
  if (ellipse) {
    gEllipseMajor = ellipse->GetMajorRadius();
    gEllipseMinor = ellipse->GetMinorRadius();
    gEllipseBarAngle1 = 0;
    gEllipseBarAngle2 = 90;
  }
  // These strings own the text that labelTexts points into, so they must outlive the SetFields
  // call.
  std::string labels[7];
  const char* labelTexts[7];
  for (int i = 0; i < 7; ++i) labels[i] = Label(kEllipseLabels[i]), labelTexts[i] = labels[i].c_str();
  const double values[7] = {at.x, at.y, at.z, gEllipseMajor, gEllipseBarAngle1, gEllipseMinor, gEllipseBarAngle2};
  const std::uint8_t kinds[7] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ,
                                 DataEntryKind::kLength, DataEntryKind::kAngle,  DataEntryKind::kLength,
                                 DataEntryKind::kAngle};
  DataEntryBar_SetFields(7, labelTexts, values, kinds);
}

void ShowConicBar(ConicClass* conic) {
  const std::string label = Label(kRhoLabel);
  const char* labels[1] = {label.c_str()};
  const double value = conic ? conic->GetRho() : gConicRho;
  const std::uint8_t kind = DataEntryKind::kNumber;
  DataEntryBar_SetFields(1, labels, &value, &kind);
}

// Stores the typed values, and with a flag of 0 also applies them: to the ellipse the bar is bound
// to if it still exists, else by making a new centre-corner ellipse on the work plane's axes.
void OnEllipseBarValues(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  // A coordinate that does not read is 0; a radius or angle keeps its value.
  Pt3D q;
  if (!EllipseToolValuesReadNumber(texts[0], &q.x)) q.x = 0;
  if (!EllipseToolValuesReadNumber(texts[1], &q.y)) q.y = 0;
  if (!EllipseToolValuesReadNumber(texts[2], &q.z)) q.z = 0;
  EllipseToolValuesReadNumber(texts[3], &gEllipseMajor);
  EllipseToolValuesReadNumber(texts[4], &gEllipseBarAngle1);
  EllipseToolValuesReadNumber(texts[5], &gEllipseMinor);
  EllipseToolValuesReadNumber(texts[6], &gEllipseBarAngle2);
  if (flag) return;
  if (auto* bound = dynamic_cast<EllipseClass*>(EllipseBarEntity()); bound && bound->Pts && bound->NumDefPts > 0) {
    // Recorded and taken off the screen before any point changes, while the entity still has its
    // former data.
    EllipseToolValuesRecordAsStep(bound, 6, kNewEllipseTitle);
    bound->Draw(0);
    // All defining points shift by the same amount, which keeps the shape: moving the centre from
    // (1, 1, 0) to (2, 1, 0) takes a corner at (4, 3, 0) to (5, 3, 0). The typed radii then apply
    // only to the centre-corner kind; the others are just moved.
    const Pt3D d = q - bound->Pts[0];
    bound->Pts[0] = q;
    for (int i = 1; i < bound->NumDefPts; ++i) bound->Pts[i] = bound->Pts[i] + d;
    if (bound->Header.SubType == EllipseSubType::kCentreCorner) SetEllipseCorner(bound, gEllipseMajor, gEllipseMinor);
    bound->Regenerate();
    bound->Draw(1);
    // Reads the radii back from the regenerated ellipse, so the bar shows what it really has.
    ShowEllipseBar(bound);
    EndBegunEllipseForTypedValues();
    return;
  }
  auto ellipse = std::make_unique<EllipseClass>();
  ellipse->Header.SetSubType(EllipseSubType::kCentreCorner);
  Pt3D x{1, 0, 0}, y{0, 1, 0};
  if (gWorkPlane) x = gWorkPlane->GetXAxis(), y = gWorkPlane->GetYAxis();
  const Pt3D axes[2] = {x, y};
  ellipse->SetAxes(axes);
  Pt3D dx, dy;
  Pt3DScaleTo(&dx, x, gEllipseMajor);
  Pt3DScaleTo(&dy, y, gEllipseMinor);
  const Pt3D points[2] = {q, q + dx + dy};
  ellipse->AssignPoints(points, 2);
  // On any of these failures the unique_ptr deletes the ellipse; only after a successful append is
  // it released.
  if (ellipse->NumDefPts != 2 || !ellipse->Regenerate() || !gEntList || !gEntList->Append(ellipse.get())) return;
  EllipseClass* made = ellipse.release();
  made->Draw(1);
  EllipseToolValuesRecordAsStep(made, 3, kNewEllipseTitle);
  ShowEllipseBar(made);
  EndBegunEllipseForTypedValues();
}

void OnConicBarValue(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  EllipseToolValuesReadNumber(texts[0], &gConicRho);
  // Written as a negated comparison so that NaN, too, ends up at the lower limit. A typed 0.3
  // becomes 0.501 and 1.2 becomes 0.999. The limited value is kept for the conics made next, even
  // when nothing is bound.
  if (!(gConicRho >= kLeastRho)) gConicRho = kLeastRho;
  if (gConicRho > kMostRho) gConicRho = kMostRho;
  if (flag) return;
  auto* bound = dynamic_cast<ConicClass*>(EllipseBarEntity());
  if (!bound) return;
  EllipseToolValuesRecordAsStep(bound, 6, kRhoTitle);
  bound->Draw(0);
  bound->SetRho(gConicRho);
  // A four-point conic stores its shoulder as a defining point, which has to follow the new rho
  // before the curve is regenerated.
  if (bound->Header.SubType == ConicSubType::kFourPoints && bound->Pts && bound->NumDefPts >= 4)
    bound->GetShoulderPoint(&bound->Pts[3], gConicRho);
  bound->Regenerate();
  bound->Draw(1);
}
