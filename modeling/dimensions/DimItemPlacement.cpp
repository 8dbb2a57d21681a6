/*
 * Supplies the vector arithmetic and the text and line handling that dimension layouts are built
 * on. The text functions reach a dimension's texts by slot and put up with empty slots, while the
 * line functions make new entities that take their attributes from the dimension. Turning the
 * texts only sets the angle and drops their glyphs, so a turned text still needs regenerating, as
 * PlaceDimItem does when it sets the anchor.
 */
#include "dimensions/DimItemPlacement.h"

#include <cmath>
#include <new>

#include "cad_entities/core/EntUtils.h"
#include "cad_entities/curves/LineClass.h"
#include "dimensions/DimenClass.h"

Pt3D DimUnit(const Pt3D& v) {
  const double length = std::sqrt(Pt3DDot(v, v));
  return length < 1e-14 ? Pt3D{0, 0, 0} : (1.0 / length) * v;
}

Pt3D DimFoot(const Pt3D& p, const Pt3D& a, const Pt3D& b) {
  const Pt3D d = b - a;
  const double dd = Pt3DDot(d, d);
  if (dd < 1e-28) return a;
  return a + (Pt3DDot(p - a, d) / dd) * d;
}

bool DimLinesMeet(const Pt3D& a0, const Pt3D& a1, const Pt3D& b0, const Pt3D& b1, double tolerance, Pt3D* out) {
  const Pt3D u = a1 - a0, v = b1 - b0, w = a0 - b0;
  const double a = Pt3DDot(u, u), b = Pt3DDot(u, v), c = Pt3DDot(v, v), d = Pt3DDot(u, w), e = Pt3DDot(v, w);
  const double den = a * c - b * b;
  // den equals a * c times the squared sine of the angle between the lines, so the test against
  // 1e-12 * a * c rejects angles below about 1e-6 radians, however long the segments are. The
  // checks of a and c catch segments whose ends coincide. All three must come before the divisions
  // by den.
  if (a < 1e-28 || c < 1e-28 || std::abs(den) <= 1e-12 * a * c) return false;
  const double s = (b * e - c * d) / den, t = (a * e - b * d) / den;
  const Pt3D pa = a0 + s * u, pb = b0 + t * v;
  // In space, lines that are not parallel can still miss each other: pa and pb are their closest
  // points, and out is written only when the gap is within the tolerance.
  if ((pa - pb).Length() > tolerance) return false;
  if (out) *out = pa;
  return true;
}

void SetDimTextAngle(DimenClass& dimension, double degrees) {
  const std::uint8_t subtype = dimension.TextSubtype();
  for (int i = 0; i < DimenClass::kSlots; ++i) {
    TextClass* item = dimension.GetItem(i);
    if (!item) continue;
    item->Own.Style.angle = static_cast<float>(degrees);
    item->Header.SetSubType(subtype);
    item->Glyphs.clear();
  }
}

Pt3D DimItemAnchor(const DimenClass& dimension, int slot) {
  const TextClass* item = dimension.GetItem(slot);
  return item && item->HasPoints() ? item->Pts[0] : Pt3D{0, 0, 0};
}

void PlaceDimItem(DimenClass& dimension, int slot, const Pt3D& at) {
  TextClass* item = dimension.GetItem(slot);
  if (!item || !item->HasPoints()) return;
  item->Pts[0] = at;
  item->Regenerate();
}

bool DimItemBox(const DimenClass& dimension, int slot, Pt3D out[5]) {
  const TextClass* item = dimension.GetItem(slot);
  if (!item) return false;
  item->Layout(0, item->HasPoints() ? item->Pts[0] : Pt3D{0, 0, 0}, out);
  return true;
}

double DimItemWidth(const DimenClass& dimension, int slot) {
  const TextClass* item = dimension.GetItem(slot);
  return item ? item->MeasureWidth() : 0.0;
}

double DimItemSize(const DimenClass& dimension, int slot) {
  const TextClass* item = dimension.GetItem(slot);
  return item ? item->GetSize(true) : 0.0;
}

EntData* MakeDimPolyline(const DimenClass& dimension, const Pt3D* points, int count) {
  if (!points || count < 2) return nullptr;
  auto* line = new (std::nothrow) LineClass(points, count);
  if (!line) return nullptr;
  CopyEntityData(&dimension, line);
  // Comes after CopyEntityData so that no such flag copied from the dimension stays set on the
  // polyline.
  line->Header.Pen.SetFlag2(false);
  line->Header.Pen.SetFlag3(false);
  return line;
}

EntData* MakeDimLine(const DimenClass& dimension, const Pt3D& a, const Pt3D& b, bool arrow) {
  const Pt3D points[2] = {a, b};
  auto* line = new (std::nothrow) LineClass(points, 2);
  if (!line) return nullptr;
  CopyEntityData(&dimension, line);
  Pen& pen = line->Header.Pen;
  pen.SetFlag2(false);
  pen.SetFlag3(false);
  if (arrow) {
    pen.SetValue2(static_cast<std::uint8_t>(dimension.Style.ArrowType & 0xFF));
    pen.SetFlag2(true);
    pen.ArrowLength = static_cast<float>(dimension.Style.ArrowLength);
    pen.ArrowWidth = static_cast<float>(dimension.Style.ArrowHeight);
  }
  return line;
}
