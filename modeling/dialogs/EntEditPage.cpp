/*
 * Keeps the entities a page has taken, decides whether they may be written, and tells which fields
 * the user changed. An entity passes from CollectFromSelection through OfferEntity to the page's
 * own AddEntity, which ends in AppendEntity or Refuse; after a refusal the page takes nothing
 * until ResetValues. PointFieldGroup follows its own order for a point: Reset, AddPoint per
 * entity, Fill, then ReadBack. The ReadChanged functions compare what was typed with the old value
 * as the field would display it.
 */
#include "dialogs/EntEditPage.h"

#include <cmath>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntIsLocked.h"
#include "cad_entities/core/HeldByDependants.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/EntEditDlg.h"
#include "math/LengthUnitPoints.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolUserObj.h"

namespace {

constexpr std::uint16_t kAngleFloatFormat = 5, kAngleFormat = 6;
constexpr double kEntEditPageAngleTolerance = 3.6e-5;

bool IsEditField(const zolUserObj* control) { return control && control->GetType() == kTypeEdit; }

}  // namespace

zolEntEditCtlPage::zolEntEditCtlPage(zolEntEditDlgC* owner, std::int32_t pageId, const char* pageName,
                                     std::int32_t pageFlags)
    : zolCtlPage(owner, pageId, pageName, pageFlags), dialog(owner) {
  if (!owner) return;
  // The frame takes the tab control's size, in page coordinates.
  zolRect tabRect;
  // The tab control has to exist before the page is built; without it, or without its rectangle,
  // the page simply has no frame.
  zolControl* tab = owner->FindControlById(zolEntEditDlgC::kTabControl);
  if (!tab || !tab->GetRect(tabRect, 1)) return;
  const int w = tabRect.right - tabRect.left, h = tabRect.bottom - tabRect.top;
  // A tab of 400 by 300 gives DialogRect(-3, -9, 394, 268).
  if (zolControl* frame = AddGroupBox(owner, -1, DialogRect(-3, -9, w - 6, h - 32), "")) AddControl(frame, 0);
}

bool zolEntEditCtlPage::FillControls() {
  zolCtlPage::RefreshControls();
  return true;
}

void zolEntEditCtlPage::ResetValues() {
  zolCtlPage::ResetControls();
  valid = 1;
  entities.clear();
  listed.clear();
}

bool zolEntEditCtlPage::CollectFromSelection(const SelectSet* selection, int index) {
  if (!selection || index < 0 || index >= selection->Count()) return false;
  return OfferEntity(selection->SelList()[static_cast<std::size_t>(index)].Entity);
}

// A repeated entity returns false but leaves the page valid, so an entity met twice in the
// selection is folded once and does no harm.
bool zolEntEditCtlPage::OfferEntity(EntData* entity) {
  // A page that refused an entity refuses the rest of the selection.
  if (!valid || !entity || Lists(entity)) return false;
  return AddEntity(entity);
}

bool zolEntEditCtlPage::AddEntity(EntData*) { return Refuse(); }

// Clearing the list makes IsShownPage false, and valid stays 0 until ResetValues sets it again.
bool zolEntEditCtlPage::Refuse() {
  valid = 0;
  entities.clear();
  listed.clear();
  return false;
}

// The set answers whether an entity is listed and the vector keeps the order of arrival; both must
// always hold the same entities.
void zolEntEditCtlPage::AppendEntity(EntData* entity) {
  if (!entity || !listed.insert(entity).second) return;
  entities.push_back(entity);
}

// The flag is tested first, so a page that has it skips the lock and dependant tests. An empty
// page may apply.
bool zolEntEditCtlPage::CanApply() const {
  if (GetFlags() & kWritesHeldEntities) return true;
  for (EntData* e : entities)
    if (EntIsLocked(e, 0) || IsHeldByDependants(e)) return false;
  return true;
}

void zolEntEditCtlPage::ShiftControls(int dy) {
  for (zolControl* c : Controls()) c->MoveBy({0, static_cast<std::int16_t>(dy)});
}

PointFieldGroup::PointFieldGroup(std::int16_t fieldMode) : mode(fieldMode) { Reset(); }

void PointFieldGroup::SetControls(zolUserObj* x, zolUserObj* y, zolUserObj* z) {
  axes[0].control = x;
  axes[1].control = y;
  axes[2].control = z;
}

double& PointFieldGroup::Coordinate(int axis) { return axis == 0 ? value.x : axis == 1 ? value.y : value.z; }

// The controls and the mode survive a reset; only the folded point and its flags go.
void PointFieldGroup::Reset() {
  count = 0;
  for (Axis& a : axes) a.differs = 0;
  value = Pt3D{0, 0, 0};
}

void PointFieldGroup::AddPoint(const Pt3D& point) {
  ++count;
  if (count == 1) {
    value = point;
    return;
  }
  // Each later point is compared with the first one, not with its neighbour, and a set flag stays
  // set. With x values 1, 1 and 4 the third point marks x as differing.
  const double given[3] = {point.x, point.y, point.z};
  for (int i = 0; i < 3; ++i)
    if (!axes[i].differs) axes[i].differs = MathDiffers(given[i], Coordinate(i));
}

bool PointFieldGroup::Fill() {
  // The stored value itself turns from inches into the document unit, so Fill belongs once after
  // each Reset and round of AddPoint. In millimetres 1 becomes 25.4, and a second call would make
  // it 645.16. The copy keeps input and output apart.
  if (mode == 0) InchesToUnitPt(&value, Pt3D(value), kDocumentUnit);
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    zolUserObj* control = axes[i].control;
    if (!control) continue;
    any = true;
    if (axes[i].differs) {
      control->SetText("");
      // The placeholder replaces the first entity's coordinate, so that value cannot be mistaken
      // for a common one.
      Coordinate(i) = kMixed;
    } else {
      control->SetNumber(Coordinate(i), 0, 0);
    }
  }
  return any;
}

std::int16_t PointFieldGroup::Show(std::int16_t show, std::int32_t labelX, std::int32_t labelY,
                                   std::int32_t labelZ) {
  if (!show) return 0;
  const std::int16_t on = count > 0 ? 1 : 0;
  const std::int32_t labels[3] = {labelX, labelY, labelZ};
  for (int i = 0; i < 3; ++i) {
    zolUserObj* control = axes[i].control;
    if (!control) continue;
    control->SetShown(on);
    // A label id of 0 means the axis has no label to switch.
    if (!labels[i]) continue;
    if (auto* c = dynamic_cast<zolControl*>(control))
      if (zolDialog* owner = c->GetDialog()) owner->ShowControl(labels[i], on);
  }
  return on;
}

bool PointFieldGroup::ReadBack(Pt3D* point, std::int16_t* unchangedX, std::int16_t* unchangedY,
                               std::int16_t* unchangedZ) {
  std::int16_t unchanged[3] = {1, 1, 1};
  bool changed = false;
  for (int i = 0; i < 3; ++i) {
    zolUserObj* control = axes[i].control;
    if (!IsEditField(control)) continue;
    double typed = 0;
    // A mixed axis shows no value: whatever number is typed there counts,
    // the placeholder's own value too.
    const bool counts = axes[i].differs ? control->GetExpressionValue(&typed) != 0
                                        : ReadChangedNumber(control, Coordinate(i), &typed);
    if (!counts) continue;
    // The typed number becomes the new reference, so a second ReadBack with no further typing
    // reports no change for an unmixed axis.
    Coordinate(i) = typed;
    unchanged[i] = 0;
    changed = true;
  }
  if (point) {
    *point = value;
    if (mode == 0) UnitToInchesPt(point, Pt3D(value), kDocumentUnit);
  }
  // A mixed axis left alone still carries the placeholder in point, so the caller must use a
  // coordinate only where its unchanged flag is 0.
  if (unchangedX) *unchangedX = unchanged[0];
  if (unchangedY) *unchangedY = unchanged[1];
  if (unchangedZ) *unchangedZ = unchanged[2];
  return changed;
}

// out is filled as soon as the text parses, also when the answer is false because nothing changed.
// Suppose the field shows 1.23456 as 1.235: the old value reads back as 1.235, equals the
// untouched text and does not count, though it differs from the stored number.
bool ReadChangedFloat(zolUserObj* control, float old, float* out) {
  float typed = 0;
  if (!IsEditField(control) || !control->GetFloat(&typed)) return false;
  float shown = old;
  control->SetNumber(old, 0, 0);
  if (!control->GetFloat(&shown)) shown = old;
  control->SetNumber(typed, 0, 0);
  if (out) *out = typed;
  return MathDiffersF(typed, shown) != 0;
}

// Both readings go through GetExpressionValue, so the typed text and the redisplayed old value are
// parsed alike. If the old value cannot be read back, it is compared unrounded.
bool ReadChangedNumber(zolUserObj* control, double old, double* out) {
  double typed = 0;
  if (!IsEditField(control) || !control->GetExpressionValue(&typed)) return false;
  double shown = old;
  control->SetNumber(old, 0, 0);
  if (!control->GetExpressionValue(&shown)) shown = old;
  control->SetNumber(typed, 0, 0);
  if (out) *out = typed;
  return MathDiffers(typed, shown) != 0;
}

bool ReadChangedAngleF(zolUserObj* control, float old, float* out) {
  float typed = 0;
  if (!IsEditField(control) || !control->GetFloatValue(&typed, nullptr, nullptr, nullptr)) return false;
  float shown = old;
  control->SetAngle(old, kAngleFloatFormat);
  if (!control->GetFloatValue(&shown, nullptr, nullptr, nullptr)) shown = old;
  control->SetAngle(typed, kAngleFloatFormat);
  if (out) *out = typed;
  // A difference equal to the tolerance already counts as a change; a NaN difference does not.
  return std::fabs(typed - shown) >= static_cast<float>(kEntEditPageAngleTolerance);
}

// Both angles are displayed with the same format, since a different one could round the old value
// differently and report a change nobody made.
bool ReadChangedAngle(zolUserObj* control, double old, double* out) {
  double typed = 0;
  if (!IsEditField(control) || !control->GetValueFromText(&typed, nullptr, nullptr, nullptr)) return false;
  double shown = old;
  control->SetAngle(old, kAngleFormat);
  if (!control->GetValueFromText(&shown, nullptr, nullptr, nullptr)) shown = old;
  control->SetAngle(typed, kAngleFormat);
  if (out) *out = typed;
  return MathDiffersAngle(typed, shown) != 0;
}
