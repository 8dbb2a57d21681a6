// The dimension's texts as a whole: orientation, rotation, font and moves.
#include <cmath>

#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SheetViews.h"
#include "display/view/View.h"
#include "cad_entities/misc/FontTable.h"
#include "dimensions/DimenClass.h"

namespace {

// Cosine limit for taking a normal as principal: a deviation of up to about 0.0026 degrees is
// accepted.
constexpr double kPrincipal = 1 - 1e-9;

// The types for which BuildValueText fills both the upper and the lower slot beside the value.
bool StacksTolerances(int type) { return type == 3 || type == 4 || type == 13; }

// The principal axis nearest the direction.
Pt3D NearestPrincipal(const Pt3D& d) {
  // The sign is dropped: (0, 0, -1) gives (0, 0, 1), so a caller has to compare with both
  // directions. On a tie x goes before y, and y before z.
  const double x = std::fabs(d.x), y = std::fabs(d.y), z = std::fabs(d.z);
  if (x >= y && x >= z) return {1, 0, 0};
  if (y >= z) return {0, 1, 0};
  return {0, 0, 1};
}

// The axis must have length 1. (1, 2, 0) about the x axis becomes (1, -2, 0): the part along the
// axis stays and the rest is reversed.
Pt3D HalfTurnDirection(const Pt3D& d, const Pt3D& axis) { return 2 * Pt3DDot(d, axis) * axis - d; }

Pt3D HalfTurnPoint(const Pt3D& p, const Pt3D& axis, const Pt3D& through) {
  return through + HalfTurnDirection(p - through, axis);
}

// The view's right and up directions in its model space.
void ViewAxes(const ViewClass* view, Pt3D* right, Pt3D* up) {
  // Subtracting the transformed origin drops the view's offset, and normalising drops its scale:
  // with offset (5, 5, 0) and scale 2, r is (7, 5, 0) and right becomes (1, 0, 0).
  Pt3D o, r, u;
  ViewClass::TransformPoint(view, 0, 0, 0, &o.x, &o.y, &o.z);
  ViewClass::TransformPoint(view, 1, 0, 0, &r.x, &r.y, &r.z);
  ViewClass::TransformPoint(view, 0, 1, 0, &u.x, &u.y, &u.z);
  *right = (r - o).Normalized();
  *up = (u - o).Normalized();
}

}  // namespace

// Acts only when the dimension's link leads to an owner with a sheet view. It edits finished glyph
// outlines in place, so it has to run after they are built.
void DimenClass::TurnTextsToView() {
  EntData* owner = nullptr;
  if (!LINK_GetPLink(Links, LINK_AUXVIEW_VIEWDEPEND, 1, &owner) || !owner) return;
  const ViewClass* view = GetSheetView(owner);
  if (!view) return;
  Pt3D right, up;
  ViewAxes(view, &right, &up);
  for (auto& item : items_) {
    if (!item || !item->IsStrokeFont() || !item->HasOutlines() || !item->HasPoints()) continue;
    const Pt3D n = item->Own.Normal.Normalized();
    // Texts on a slanted plane are left alone: the turns below use principal axes and could take
    // such a text out of its plane.
    if (Pt3DDot(n, NearestPrincipal(n)) < kPrincipal && Pt3DDot(n, -1.0 * NearestPrincipal(n)) < kPrincipal) continue;
    const bool backwards = Pt3DDot(item->Own.XAxis, right) < 0, upsideDown = Pt3DDot(item->Own.YAxis, up) < 0;
    if (!backwards && !upsideDown) continue;
    // Both: turned in its plane; backwards only: about the up axis; upside
    // down only: about the right axis.
    const Pt3D axis = backwards && upsideDown ? NearestPrincipal(n) : NearestPrincipal(backwards ? up : right);
    // The middle of the diagonal is the fixed point, so the text stays in its box. With corners
    // (0, 0) and (4, 1), an in-plane turn about (2, 0.5) takes a start point at (0, 0) to (4, 1).
    Pt3D c[5];
    item->Layout(0, item->Pts[0], c);
    const Pt3D middle = 0.5 * (c[0] + c[2]);
    for (TextGlyph& glyph : item->Glyphs)
      for (GlyphContour& contour : glyph.Contours)
        for (Pt3D& p : contour.Points) p = HalfTurnPoint(p, axis, middle);
    item->Pts[0] = HalfTurnPoint(item->Pts[0], axis, middle);
    // The axes follow, so that outlines built again agree.
    item->Own.XAxis = HalfTurnDirection(item->Own.XAxis, axis);
    item->Own.YAxis = HalfTurnDirection(item->Own.YAxis, axis);
    item->Own.Normal = HalfTurnDirection(item->Own.Normal, axis);
  }
}

void DimenClass::RefreshTextItems() {
  const TextClass* first = nullptr;
  for (const auto& item : items_)
    if (item && !first) first = item.get();
  // The first text present sets the angle for all of them, so texts that had different angles end
  // up aligned.
  const float angle = first ? first->GetAngle() : 0.0f;
  for (auto& item : items_) {
    if (!item) continue;
    item->Own.Style.angle = angle;
    item->Header.SetSubType(TextSubtype());
    item->SetFontId(Style.FontName);
    item->SetStyleBits(Style.FontStyle);
    item->SetSize(Style.FontHeight, true);
  }
  // Must follow the loop, whose common size would otherwise undo it. TolTextSizePct is used as a
  // plain factor: 0.75 with a height of 0.2 gives 0.15.
  if (Style.TolTextSizePct != 1 && StacksTolerances(Style.ToleranceType) && GetItem(kSlotValue) &&
      GetItem(kSlotUpper) && GetItem(kSlotLower)) {
    GetItem(kSlotUpper)->SetSize(Style.FontHeight * Style.TolTextSizePct, true);
    GetItem(kSlotLower)->SetSize(Style.FontHeight * Style.TolTextSizePct, true);
  }
}

void DimenClass::SetTextAngle(float degrees) {
  for (auto& item : items_) {
    if (!item) continue;
    item->SetAngle(degrees);
    item->Header.SetSubType(TextSubtype());
    if (!item->IsStrokeFont() && FontTable::IsTrueType(item->GetFontIndex()) != 0)
      item->Header.SetBits(EntBits::kTextBox);
  }
}

void DimenClass::MoveItems(int index, double dx, double dy, double dz) {
  // An index of -1 moves all texts; other values outside the slots do nothing.
  if (index < -1 || index >= kSlots) return;
  const Pt3D shift{dx, dy, dz};
  for (int i = index < 0 ? 0 : index; i < (index < 0 ? kSlots : index + 1); ++i) {
    TextClass* item = GetItem(i);
    if (!item || !item->HasPoints()) continue;
    item->Pts[0] = item->Pts[0] + shift;
    // Glyph outlines hold points in the same space as Pts, so they have to be built again after
    // the move.
    item->Regenerate();
  }
}

void DimenClass::SetFont(short fontId) {
  // The style must change along with the texts, because RefreshTextItems gives them the style's
  // font again.
  Style.FontName = fontId;
  for (auto& item : items_)
    if (item) item->SetFontId(fontId);
}

void DimenClass::SetFontStyle(std::uint8_t style) {
  Style.FontStyle = style;
  for (auto& item : items_)
    if (item) item->SetStyleBits(style);
}
