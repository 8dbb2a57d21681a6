/*
 * Turns points picked in the drawing into coordinates, directions, lengths and angles and writes
 * them into the boxes of the sets. Each Pick reads a fixed number of points in model inches,
 * computes its values and shows them, returning 0 with the boxes untouched when the points cannot
 * be read. Coordinates and lengths are converted to the document unit before they are shown;
 * directions and angles need no conversion. Control queries and clicks go through shared helpers
 * that differ only in whether a match moves the focus.
 */
#include "ui/zolInputSets.h"

#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "cad_entities/core/CPClass.h"
#include "math/LengthUnitPoints.h"
#include "math/MathUtil.h"
#include "math/Pt3DGeometry.h"
#include "ui/zolEditControl.h"

namespace {

// The five ids have to stay consecutive from kTextPoint on, because Prompt uses the distance as
// its index: 5191 - 5189 selects slot 2. A further id needs a larger array there.
constexpr std::uint32_t kTextPoint = 5189;
constexpr std::uint32_t kTextLength = 5190;
constexpr std::uint32_t kTextVector = 5191;
constexpr std::uint32_t kTextAngle = 5192;
constexpr std::uint32_t kTextAngle3Pt = 5193;

// The prompt texts live as long as the program; a set keeps a pointer.
const char* Prompt(std::uint32_t id) {
  static std::string texts[5];
  std::string& slot = texts[id - kTextPoint];
  // Sets made earlier keep pointing into the slot: it changes only with the text.
  if (std::string text = LanguageText(id); text != slot) slot = std::move(text);
  return slot.c_str();
}

// Asks only: focus is passed as 0, so a query about ownership never moves the focus. The field
// count comes from the array, which lets sets of two, three and four fields share the helper.
template <std::size_t N>
std::int16_t OwnsId(const InputField (&fields)[N], std::int32_t id) {
  for (const InputField& f : fields)
    if (f.MatchId(id, 0)) return 1;
  return 0;
}

template <std::size_t N>
std::int16_t Owns(const InputField (&fields)[N], const zolControl* control) {
  for (const InputField& f : fields)
    if (f.MatchControl(control, 0)) return 1;
  return 0;
}

// Same search as OwnsId, but with focus 1: a hit on a label also puts the focus into its box. The
// first matching field ends the search.
template <std::size_t N>
std::int16_t ClickId(const InputField (&fields)[N], std::int32_t id) {
  for (const InputField& f : fields)
    if (f.MatchId(id, 1)) return 1;
  return 0;
}

template <std::size_t N>
std::int16_t Click(const InputField (&fields)[N], const zolControl* control) {
  for (const InputField& f : fields)
    if (f.MatchControl(control, 1)) return 1;
  return 0;
}

void Write(const InputField& field, double value, std::int16_t initial) {
  if (!field.edit) return;
  if (initial)
    field.edit->SetInitialValue(value);
  else
    field.Show(value);
}

// A null pointer or a field without a box is skipped and the caller's variable keeps its value, so
// callers should set defaults first. One box read is enough for a result of 1.
std::int16_t Read(const InputField (&fields)[3], double* x, double* y, double* z) {
  double* outs[3] = {x, y, z};
  std::int16_t read = 0;
  for (int i = 0; i < 3; ++i) {
    if (!outs[i] || !fields[i].edit) continue;
    fields[i].edit->GetDouble(outs[i]);
    read = 1;
  }
  return read;
}

Pt3D ToDocumentUnit(const Pt3D& inches) {
  Pt3D out;
  InchesToUnitPt(&out, inches, kDocumentUnit);
  return out;
}

// Without a work plane the model's Z axis serves as the normal, matching the X axis fallback in
// the angle pick.
Pt3D PlaneNormal() { return gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1}; }

}  // namespace

// ---- coordinates and vectors -----------------------------------------------

zolInputSetTriple::zolInputSetTriple(zolDialog* owner, std::int16_t isEnabled, std::int16_t setKind,
                                     const char* promptText, std::int32_t headingId, std::int32_t xLabel,
                                     std::int32_t xEdit, std::int32_t yLabel, std::int32_t yEdit, std::int32_t zLabel,
                                     std::int32_t zEdit)
    : zolInputSet(owner, isEnabled, setKind, promptText) {
  // Looks the heading up through the dialog member, which the base constructor has already set.
  AttachLabel(headingId);
  fields[0].Init(owner, xLabel, xEdit);
  fields[1].Init(owner, yLabel, yEdit);
  fields[2].Init(owner, zLabel, zEdit);
}

std::int16_t zolInputSetTriple::OwnsControl(const zolControl* control) const { return Owns(fields, control); }
std::int16_t zolInputSetTriple::OwnsControlId(std::int32_t id) const { return OwnsId(fields, id); }
void zolInputSetTriple::Activate(std::int16_t on) {
  if (on) fields[0].FocusEdit();
}
std::int16_t zolInputSetTriple::ClickControl(const zolControl* control) { return Click(fields, control); }
std::int16_t zolInputSetTriple::ClickControlId(std::int32_t id) { return ClickId(fields, id); }

void zolInputSetTriple::SetValues(const Pt3D& p, std::int16_t initial) { SetValues(p.x, p.y, p.z, initial); }

void zolInputSetTriple::SetValues(double x, double y, double z, std::int16_t initial) {
  Write(fields[0], x, initial);
  Write(fields[1], y, initial);
  Write(fields[2], z, initial);
}

std::int16_t zolInputSetTriple::GetValues(double* x, double* y, double* z) const { return Read(fields, x, y, z); }

zolInputSetXYZ::zolInputSetXYZ(zolDialog* owner, std::int16_t isEnabled, std::int32_t headingId, std::int32_t xLabel,
                               std::int32_t xEdit, std::int32_t yLabel, std::int32_t yEdit, std::int32_t zLabel,
                               std::int32_t zEdit)
    : zolInputSetTriple(owner, isEnabled, InputSetKind::kXYZ, Prompt(kTextPoint), headingId, xLabel, xEdit, yLabel,
                        yEdit, zLabel, zEdit) {}

std::int16_t zolInputSetXYZ::Pick() {
  std::vector<Pt3D> points;
  if (!ReadPoints(1, &points)) return 0;
  Pt3D p = points[0];
  // Mapped into the plane while in inches, as the plane is held: the boxes
  // then show plane coordinates in the document unit wherever the plane lies.
  if (planeCoords && gWorkPlane) {
    // Starts as the picked point, so p is still a defined point if the projection writes nothing.
    // ModelToPlane comes second, as it takes the point already moved onto the plane.
    Pt3D onPlane = p;
    gWorkPlane->ProjectAlongView(p, &onPlane);
    p = gWorkPlane->ModelToPlane(onPlane);
  }
  // Converted last, after any mapping into the plane. In a millimetre document a coordinate of 2
  // inches is shown as 50.8.
  SetValues(ToDocumentUnit(p), 0);
  return 1;
}

zolInputSetVector::zolInputSetVector(zolDialog* owner, std::int16_t isEnabled, std::int32_t headingId,
                                     std::int32_t xLabel, std::int32_t xEdit, std::int32_t yLabel,
                                     std::int32_t yEdit, std::int32_t zLabel, std::int32_t zEdit)
    : zolInputSetTriple(owner, isEnabled, InputSetKind::kVector, Prompt(kTextVector), headingId, xLabel, xEdit, yLabel,
                        yEdit, zLabel, zEdit) {}

std::int16_t zolInputSetVector::Pick() {
  std::vector<Pt3D> points;
  if (!ReadPoints(2, &points)) return 0;
  // Directed from the first point to the second and scaled to length 1, so the unit of the points
  // drops out: (1,1,0) to (4,5,0) gives (3,4,0), shown as 0.6, 0.8, 0.
  Pt3D v = points[1] - points[0];
  v.Normalize();
  SetValues(v, 0);
  return 1;
}

// ---- length -----------------------------------------------------------------

zolInputSetLength::zolInputSetLength(zolDialog* owner, std::int16_t isEnabled, std::int32_t headingId,
                                     std::int32_t lengthLabel, std::int32_t lengthEdit, std::int32_t dxLabel,
                                     std::int32_t dxEdit, std::int32_t dyLabel, std::int32_t dyEdit,
                                     std::int32_t dzLabel, std::int32_t dzEdit)
    : zolInputSet(owner, isEnabled, InputSetKind::kLength, Prompt(kTextLength)) {
  AttachLabel(headingId);
  fields[0].Init(owner, lengthLabel, lengthEdit);
  fields[1].Init(owner, dxLabel, dxEdit);
  fields[2].Init(owner, dyLabel, dyEdit);
  fields[3].Init(owner, dzLabel, dzEdit);
}

std::int16_t zolInputSetLength::Pick() {
  std::vector<Pt3D> points;
  if (!ReadPoints(2, &points)) return 0;
  // Both points are converted before subtracting, so the distance and the components come out in
  // the same unit.
  const Pt3D p0 = ToDocumentUnit(points[0]);
  const Pt3D p1 = ToDocumentUnit(points[1]);
  // Stored in the member as well, so the distance is available when the set has no length box.
  length = Pt3DDistance(p0, p1);
  fields[0].Show(length);
  // The components keep their sign, second point minus first: from (1,2,0) to (4,-2,0) they are 3,
  // -4 and 0, with a length of 5.
  fields[1].Show(p1.x - p0.x);
  fields[2].Show(p1.y - p0.y);
  fields[3].Show(p1.z - p0.z);
  return 1;
}

std::int16_t zolInputSetLength::OwnsControl(const zolControl* control) const { return Owns(fields, control); }
std::int16_t zolInputSetLength::OwnsControlId(std::int32_t id) const { return OwnsId(fields, id); }

void zolInputSetLength::Activate(std::int16_t on) {
  // A set without a length box starts in the dX box instead.
  if (on && !fields[0].FocusEdit()) fields[1].FocusEdit();
}

// Besides focusing, a click records in kind whether the length or its components are being
// entered. A control of another set changes neither kind nor focus. ClickControlId has to follow
// the same rule.
std::int16_t zolInputSetLength::ClickControl(const zolControl* control) {
  if (fields[0].MatchControl(control, 1)) {
    kind = InputSetKind::kLength;
    return 1;
  }
  for (int i = 1; i < 4; ++i)
    if (fields[i].MatchControl(control, 1)) {
      kind = InputSetKind::kLengthComponents;
      return 1;
    }
  return 0;
}

std::int16_t zolInputSetLength::ClickControlId(std::int32_t id) {
  if (fields[0].MatchId(id, 1)) {
    kind = InputSetKind::kLength;
    return 1;
  }
  for (int i = 1; i < 4; ++i)
    if (fields[i].MatchId(id, 1)) {
      kind = InputSetKind::kLengthComponents;
      return 1;
    }
  return 0;
}

// ---- angles -----------------------------------------------------------------

zolInputSetAngle::zolInputSetAngle(zolDialog* owner, std::int16_t isEnabled, std::int32_t headingId,
                                   std::int32_t angleLabel, std::int32_t angleEdit, std::int32_t secondLabel,
                                   std::int32_t secondEdit, const char* promptText)
    : zolInputSet(owner, isEnabled, InputSetKind::kAngle, promptText ? promptText : Prompt(kTextAngle)) {
  AttachLabel(headingId);
  fields[0].Init(owner, angleLabel, angleEdit);
  fields[1].Init(owner, secondLabel, secondEdit);
}

std::int16_t zolInputSetAngle::Pick() {
  std::vector<Pt3D> points;
  if (!ReadPoints(2, &points)) return 0;
  // A copy, unlike p1, because the next step may replace it with the origin.
  Pt3D p0 = points[0];
  const Pt3D& p1 = points[1];
  // Picking the same point twice means the direction from the model origin to that point.
  if (!MathDiffers(Pt3DDistance(p0, p1), 0)) p0 = Pt3D{0, 0, 0};
  // Stays 0 when the point is the origin itself, where there is no direction; the pick still
  // succeeds and shows 0.
  angle = 0;
  if (MathDiffers(Pt3DDistance(p0, p1), 0)) {
    const Pt3D xAxis = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
    // The first arm runs from p0 along the plane's X axis, the second to p1, with p0 as the
    // vertex. The helper's angle is subtracted from 360, so 270 is written as 90.
    angle = 360 - Pt3DAngleDegrees(p0 + xAxis, p0, p1, PlaneNormal());
  }
  // Only the first box is written; the second keeps what it holds.
  fields[0].Show(angle);
  return 1;
}

// Ownership covers both fields, so a control of the second one is owned although a click on it is
// answered with 0.
std::int16_t zolInputSetAngle::OwnsControl(const zolControl* control) const { return Owns(fields, control); }
std::int16_t zolInputSetAngle::OwnsControlId(std::int32_t id) const { return OwnsId(fields, id); }

void zolInputSetAngle::Activate(std::int16_t on) {
  // Falls back to the second box when the set has no angle box.
  if (on && !fields[0].FocusEdit()) fields[1].FocusEdit();
}

std::int16_t zolInputSetAngle::ClickControl(const zolControl* control) { return fields[0].MatchControl(control, 1); }
std::int16_t zolInputSetAngle::ClickControlId(std::int32_t id) { return fields[0].MatchId(id, 1); }

zolInputSetAngle3Pt::zolInputSetAngle3Pt(zolDialog* owner, std::int16_t isEnabled, std::int32_t headingId,
                                         std::int32_t angleLabel, std::int32_t angleEdit, std::int32_t secondLabel,
                                         std::int32_t secondEdit)
    : zolInputSetAngle(owner, isEnabled, headingId, angleLabel, angleEdit, secondLabel, secondEdit,
                       Prompt(kTextAngle3Pt)) {}

std::int16_t zolInputSetAngle3Pt::Pick() {
  std::vector<Pt3D> points;
  if (!ReadPoints(3, &points)) return 0;
  // The middle point is the vertex; the first and third give the arms.
  const Pt3D &p0 = points[0], &p1 = points[1], &p2 = points[2];
  // Coinciding points give no angle: the pick reports that nothing was written.
  if (!MathDiffers(Pt3DDistance(p0, p1), 0) || !MathDiffers(Pt3DDistance(p0, p2), 0) ||
      !MathDiffers(Pt3DDistance(p1, p2), 0))
    return 0;
  // Taken about the plane's normal and subtracted from 360 as in the two-point pick, so both sets
  // measure in the same sense.
  angle = 360 - Pt3DAngleDegrees(p0, p1, p2, PlaneNormal());
  fields[0].Show(angle);
  // The second box gets the rest of the full turn: with 90 in the first it shows 270.
  fields[1].Show(360 - angle);
  return 1;
}
