/*
 * Runs three edit pages that work alike. The constructor lays out a table of rows, AddEntity folds
 * the values of each accepted entity into the page's fields, FillControls shows the result, and
 * ApplyChanges reads back what was typed and writes it to the entities on the page. Scalars travel
 * in FoldedValue and points in PointFieldGroup, which tells for each coordinate whether it was
 * given. Radii are doubled on the way in and typed diameters are halved and turned into inches on
 * the way out.
 */
#include "dialogs/EntEditCirclePages.h"

#include "base/LengthUnits.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "dialogs/EntEditDlg.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint32_t kTextY = 135, kTextZ = 136, kTextDiameter = 378, kTextCentre = 2365, kTextStartAngle = 2117,
                        kTextEndAngle = 2118, kTextStartPoint = 2366, kTextEndPoint = 2367, kTextMajor = 2368,
                        kTextMinor = 2369;

// One labelled row: the label's and the field's rectangles.
struct EntEditCirclePagesRow {
  std::int32_t id;
  std::uint32_t label;
  int labelRect[4];
  int fieldRect[4];
};

// Both arrays share N, so a row table and an edit array of different lengths do not compile. The
// edit at index i belongs to row i, and the constructors rely on that when they pick out the
// coordinate edits.
template <std::size_t N>
void BuildRows(zolEntEditCtlPage* page, const EntEditCirclePagesRow (&rows)[N], zolEditControl* (&edits)[N]) {
  PageControlBuilder add(page->GetDialog(), page);
  for (std::size_t i = 0; i < N; ++i) {
    const EntEditCirclePagesRow& r = rows[i];
    // The four numbers are left, top, right and bottom.
    add.Label(-1, DialogRect(r.labelRect[0], r.labelRect[1], r.labelRect[2], r.labelRect[3]), r.label);
    edits[i] = add.Edit(r.id, DialogRect(r.fieldRect[0], r.fieldRect[1], r.fieldRect[2], r.fieldRect[3]));
  }
}

// The point with the given coordinates of typed in place of its own.
Pt3D WithGiven(Pt3D point, const Pt3D& typed, const std::int16_t same[3]) {
  // A flag of 0 means the coordinate was given, anything else keeps the point's own. Point (1, 2,
  // 3) with typed x of 9 and flags {0, 1, 1} becomes (9, 2, 3).
  if (!same[0]) point.x = typed.x;
  if (!same[1]) point.y = typed.y;
  if (!same[2]) point.z = typed.z;
  return point;
}

bool Accepts(const zolEntEditCtlPage& page, const EntData* entity, int kind) {
  // The null test has to stay first, because the header is read after it.
  return entity && page.IsValid() && entity->Header.Kind == kind && !IsDrawingViewChild(entity);
}

}  // namespace

// ---- circle page

bool zolCircleEditPage::TakesSubType(std::uint8_t s) {
  namespace C = CircleSubType;
  // Full circles and arcs share one class and one kind, so the subtype decides between this page
  // and the arc page.
  return s == C::kCentreOnly || s == C::kCentrePoint || s == C::kThreePoint || s == C::kDiameter;
}

zolCircleEditPage::zolCircleEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  static constexpr EntEditCirclePagesRow kRows[] = {
      {kDiameter, kTextDiameter, {8, 9, 62, 22}, {68, 4, 194, 27}},
      {kX, kTextCentre, {8, 64, 62, 77}, {68, 61, 194, 84}},
      {kY, kTextY, {50, 90, 62, 103}, {68, 87, 194, 110}},
      {kZ, kTextZ, {50, 116, 62, 129}, {68, 113, 194, 136}},
  };
  zolEditControl* edits[4] = {};
  BuildRows(this, kRows, edits);
  // Row 0 is the diameter, so the centre starts at edit 1.
  centre.SetControls(edits[1], edits[2], edits[3]);
}

bool zolCircleEditPage::AddEntity(EntData* entity) {
  auto* circle = dynamic_cast<CircleClass*>(entity);
  // The cast gives null for a null entity as well as for one of another class, so both are refused
  // before the header is read.
  if (!circle || !Accepts(*this, entity, EntKind::kCircle) || !TakesSubType(entity->Header.SubType))
    return Refuse();
  // The list is empty only until the first entity is appended, which is how Fold learns that a
  // value is the first. AppendEntity therefore has to come after the folding.
  diameter.Fold(Entities().empty(), 2 * circle->GetRadius());
  Pt3D c;
  centre.AddPoint(*circle->GetCenter(&c));
  AppendEntity(entity);
  return true;
}

bool zolCircleEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  ShowLengthField(GetDialog(), kDiameter, diameter);
  return centre.Fill();
}

void zolCircleEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  // Clearing the mark is enough for the diameter: with the list emptied, the next entity is again
  // folded as the first.
  diameter.mixed = false;
  centre.Reset();
}

void zolCircleEditPage::ApplyChanges() {
  const bool sized = ReadNumberField(GetDialog(), kDiameter, diameter);
  Pt3D typed;
  // All three start as kept, so only coordinates that ReadBack marks with 0 are replaced.
  std::int16_t same[3] = {1, 1, 1};
  const bool moved = centre.ReadBack(&typed, &same[0], &same[1], &same[2]);
  // With nothing typed the entities are left alone: no undo step and no out-of-date mark.
  if (!sized && !moved) return;
  // The field holds a diameter in the document unit; 5 inches gives a radius of 2.5. The result is
  // used only if a diameter was typed.
  const double radius = UnitToInches(diameter.value, kDocumentUnit) / 2;
  for (EntData* e : Entities()) {
    auto* circle = dynamic_cast<CircleClass*>(e);
    if (!circle) continue;
    // Comes ahead of the setters, while the circle still has its old values.
    e->UndoAction(6, 0);
    if (sized) circle->SetRadius(radius);
    if (moved) {
      Pt3D c;
      // Each circle fills the coordinates that were not typed from its own centre. Typing only X
      // for several circles lines them up in X and leaves their Y and Z as they were.
      const Pt3D target = WithGiven(*circle->GetCenter(&c), typed, same);
      circle->MoveCenter(&target);
    }
    LINK_MarkOutOfDate(1, e);
  }
}

// ---- arc page

bool zolArcEditPage::TakesSubType(std::uint8_t s) {
  namespace C = CircleSubType;
  return s == C::kThreePointArc || s == C::kCentreStartSweep || s == C::kCentreStartEnd || s == C::kThreePointArcB ||
         s == C::kCentreStartEndB || s == C::kStartTangentEnd;
}

zolArcEditPage::zolArcEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  static constexpr EntEditCirclePagesRow kRows[] = {
      {kDiameter, kTextDiameter, {2, 6, 62, 19}, {68, 1, 194, 24}},
      {kStartAngle, kTextStartAngle, {2, 30, 62, 43}, {68, 27, 194, 50}},
      {kEndAngle, kTextEndAngle, {2, 53, 62, 66}, {68, 50, 194, 73}},
      {kStartX, kTextStartPoint, {2, 79, 62, 92}, {68, 76, 194, 99}},
      {kStartY, kTextY, {2, 102, 62, 115}, {68, 99, 194, 122}},
      {kStartZ, kTextZ, {2, 126, 62, 139}, {68, 122, 194, 145}},
      {kEndX, kTextEndPoint, {2, 151, 62, 164}, {68, 148, 194, 171}},
      {kEndY, kTextY, {2, 174, 62, 187}, {68, 171, 194, 193}},
      {kEndZ, kTextZ, {2, 197, 62, 210}, {68, 193, 194, 216}},
  };
  zolEditControl* edits[9] = {};
  BuildRows(this, kRows, edits);
  // The indexes follow the row order above, not the control ids: the end angle is row 2 although
  // its id comes after those of the start point, so the start point begins at row 3. Moving a row
  // means changing these indexes.
  start.SetControls(edits[3], edits[4], edits[5]);
  end.SetControls(edits[6], edits[7], edits[8]);
}

bool zolArcEditPage::AddEntity(EntData* entity) {
  auto* arc = dynamic_cast<CircleClass*>(entity);
  if (!arc || !Accepts(*this, entity, EntKind::kCircle) || !TakesSubType(entity->Header.SubType)) return Refuse();
  const bool first = Entities().empty();
  diameter.Fold(first, 2 * arc->GetRadius());
  startAngle.Fold(first, arc->GetStartAngle());
  endAngle.Fold(first, arc->GetEndAngle());
  // One scratch point serves both calls, so the start is handed on before the end is fetched.
  Pt3D p;
  start.AddPoint(*arc->KeyPointBySubtype(&p));
  end.AddPoint(*arc->KeyPoint2BySubtype(&p));
  AppendEntity(entity);
  return true;
}

bool zolArcEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  zolDialog* owner = GetDialog();
  ShowLengthField(owner, kDiameter, diameter);
  ShowAngleField(owner, kStartAngle, startAngle);
  // Kept in a variable so that the end point is filled even when the start point fails; joining
  // the two calls with && would skip the second.
  const bool startFilled = start.Fill();
  ShowAngleField(owner, kEndAngle, endAngle);
  const bool endFilled = end.Fill();
  return startFilled && endFilled;
}

void zolArcEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  diameter.mixed = startAngle.mixed = endAngle.mixed = false;
  start.Reset();
  end.Reset();
}

void zolArcEditPage::ApplyChanges() {
  zolDialog* owner = GetDialog();
  // Every field is read before anything is decided, each into its own flag, so no read is cut
  // short by an earlier result.
  const bool sized = ReadNumberField(owner, kDiameter, diameter);
  const bool startTurned = ReadAngleField(owner, kStartAngle, startAngle);
  const bool endTurned = ReadAngleField(owner, kEndAngle, endAngle);
  Pt3D typedStart, typedEnd;
  std::int16_t sameStart[3] = {1, 1, 1}, sameEnd[3] = {1, 1, 1};
  const bool startGiven = start.ReadBack(&typedStart, &sameStart[0], &sameStart[1], &sameStart[2]);
  const bool endGiven = end.ReadBack(&typedEnd, &sameEnd[0], &sameEnd[1], &sameEnd[2]);
  if (!sized && !startTurned && !endTurned && !startGiven && !endGiven) return;
  const double radius = UnitToInches(diameter.value, kDocumentUnit) / 2;
  for (EntData* e : Entities()) {
    auto* arc = dynamic_cast<CircleClass*>(e);
    if (!arc) continue;
    e->UndoAction(6, 0);
    // Points are read as they are written, so typed points come last and
    // keep their coordinates.
    if (sized) arc->SetRadius(radius);
    // Angles go to the arc as ReadAngleField left them, with no length conversion.
    if (startTurned) arc->SetStartAngle(startAngle.value);
    if (endTurned) arc->SetEndAngle(endAngle.value);
    Pt3D p;
    if (startGiven) {
      // Coordinates that were not typed come from the arc as the radius and angle setters left it,
      // not from the arc before the edit.
      const Pt3D target = WithGiven(*arc->KeyPointBySubtype(&p), typedStart, sameStart);
      arc->SetStartPoint(&target);
    }
    if (endGiven) {
      // Fetched only after the start point is written, so the untyped end coordinates take in
      // whatever that did to the arc.
      const Pt3D target = WithGiven(*arc->KeyPoint2BySubtype(&p), typedEnd, sameEnd);
      arc->SetEndPoint(&target);
    }
    LINK_MarkOutOfDate(1, e);
  }
}

// ---- ellipse page

zolEllipseEditPage::zolEllipseEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  static constexpr EntEditCirclePagesRow kRows[] = {
      {kMajor, kTextMajor, {2, 9, 64, 22}, {68, 6, 194, 29}},
      {kMinor, kTextMinor, {2, 35, 64, 48}, {68, 32, 194, 55}},
      {kStartAngle, kTextStartAngle, {4, 68, 61, 81}, {67, 64, 192, 87}},
      {kEndAngle, kTextEndAngle, {4, 93, 61, 106}, {67, 90, 192, 113}},
      {kX, kTextCentre, {7, 126, 61, 139}, {67, 123, 192, 145}},
      {kY, kTextY, {49, 152, 61, 165}, {67, 149, 192, 171}},
      {kZ, kTextZ, {49, 178, 61, 191}, {67, 175, 192, 197}},
  };
  zolEditControl* edits[7] = {};
  BuildRows(this, kRows, edits);
  // Two axes and two angles come first, so the centre starts at edit 4.
  centre.SetControls(edits[4], edits[5], edits[6]);
}

bool zolEllipseEditPage::AddEntity(EntData* entity) {
  auto* ellipse = dynamic_cast<EllipseClass*>(entity);
  // Unlike the circle and arc pages, this one has no subtype test; the kind decides.
  if (!ellipse || !Accepts(*this, entity, EntKind::kEllipse)) return Refuse();
  const bool first = Entities().empty();
  // The page shows full axis lengths while the ellipse gives radii: a major radius of 3 is folded
  // as 6.
  major.Fold(first, 2 * ellipse->GetMajorRadius());
  minor.Fold(first, 2 * ellipse->GetMinorRadius());
  startAngle.Fold(first, ellipse->GetStartAngle());
  endAngle.Fold(first, ellipse->GetEndAngle());
  Pt3D c;
  centre.AddPoint(*ellipse->GetCenter(&c));
  AppendEntity(entity);
  return true;
}

bool zolEllipseEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  zolDialog* owner = GetDialog();
  ShowLengthField(owner, kMajor, major);
  ShowLengthField(owner, kMinor, minor);
  ShowAngleField(owner, kStartAngle, startAngle);
  ShowAngleField(owner, kEndAngle, endAngle);
  return centre.Fill();
}

void zolEllipseEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  // The marks have to be cleared with the list, or a mix in the former selection would carry over
  // to the next.
  major.mixed = minor.mixed = startAngle.mixed = endAngle.mixed = false;
  centre.Reset();
}

void zolEllipseEditPage::ApplyChanges() {
  zolDialog* owner = GetDialog();
  // From here on a changed axis value is in the document unit, which is why the loop converts it
  // before halving.
  const bool majorChanged = ReadNumberField(owner, kMajor, major);
  const bool minorChanged = ReadNumberField(owner, kMinor, minor);
  const bool startTurned = ReadAngleField(owner, kStartAngle, startAngle);
  const bool endTurned = ReadAngleField(owner, kEndAngle, endAngle);
  Pt3D typed;
  std::int16_t same[3] = {1, 1, 1};
  const bool moved = centre.ReadBack(&typed, &same[0], &same[1], &same[2]);
  if (!majorChanged && !minorChanged && !startTurned && !endTurned && !moved) return;
  for (EntData* e : Entities()) {
    auto* ellipse = dynamic_cast<EllipseClass*>(e);
    if (!ellipse) continue;
    e->UndoAction(6, 0);
    // The setters ignore a radius of 0.
    if (majorChanged) ellipse->SetMajorRadius(UnitToInches(major.value, kDocumentUnit) / 2);
    if (minorChanged) ellipse->SetMinorRadius(UnitToInches(minor.value, kDocumentUnit) / 2);
    if (startTurned) ellipse->SetStartAngle(startAngle.value);
    if (endTurned) ellipse->SetEndAngle(endAngle.value);
    if (moved) {
      Pt3D c;
      // As on the circle page, each ellipse supplies the centre coordinates that were not typed.
      const Pt3D target = WithGiven(*ellipse->GetCenter(&c), typed, same);
      ellipse->SetCenter(&target);
    }
    LINK_MarkOutOfDate(1, e);
  }
}
