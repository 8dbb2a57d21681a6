#pragma once
// The small vector steps the linear dimension's layout is written in, and
// the moves of its texts.
#include "dimensions/DimenClass.h"
#include "math/Pt3DGeometry.h"

namespace lineardim {

inline Pt3D UnitOf(const Pt3D& v) {
  const double l = v.Length();
  return l < 1e-14 ? Pt3D{0, 0, 0} : (1.0 / l) * v;
}

// The vector's direction at the length (a negative length reverses it).
inline Pt3D ScaledTo(const Pt3D& v, double length) { return length * UnitOf(v); }

inline Pt3D Mid(const Pt3D& a, const Pt3D& b) { return 0.5 * (a + b); }

// The foot of p on the endless line through a along d, and its parameter.
inline Pt3D Foot(const Pt3D& p, const Pt3D& a, const Pt3D& d, double* t = nullptr) {
  Pt3D out;
  const double s = Pt3DFootOnLine(p, a, a + d, &out);
  if (t) *t = s;
  return out;
}

inline double FootParam(const Pt3D& p, const Pt3D& a, const Pt3D& d) {
  double t = 0;
  Foot(p, a, d, &t);
  return t;
}

inline Pt3D ProjectToPlane(const Pt3D& p, const Pt3D& normal, const Pt3D& planePoint) {
  Pt3D out;
  Pt3DProjectToPlane(&out, p, normal, planePoint);
  return out;
}

// Text boxes: corners lower-left, upper-left, upper-right, lower-right.
enum Corner { kLL = 0, kUL = 1, kUR = 2, kLR = 3 };

// Slots left out of a text block box (DimenClass::TextBox flags).
constexpr int kWithoutPrefix = 0x01, kWithoutSuffix = 0x02, kWithoutNumerator = 0x04, kWithoutDenominator = 0x08,
              kWithoutAlternate = 0x10, kWidened = 0x20;
constexpr int kValueBlock = kWithoutPrefix | kWithoutSuffix | kWithoutNumerator | kWithoutDenominator |
                            kWithoutAlternate;
constexpr int kWithoutAffixes = kWithoutPrefix | kWithoutSuffix;

inline Pt3D Anchor(const TextClass* item) { return item && item->HasPoints() ? item->Pts[0] : Pt3D{0, 0, 0}; }

inline void PlaceText(TextClass* item, const Pt3D& at) {
  if (!item) return;
  if (item->HasPoints()) item->Pts[0] = at;
  else item->AssignPoints(&at, 1);
}

// The box of one text laid out at its anchor.
inline void SlotBox(const TextClass* item, Pt3D box[5]) { item->Layout(0, Anchor(item), box); }

// Adds the offset to the anchor of one slot, or of every text for -1. The
// texts are regenerated once their places are final.
inline void MoveTexts(DimenClass& d, int slot, const Pt3D& offset) {
  for (int i = slot < 0 ? 0 : slot; i < (slot < 0 ? DimenClass::kSlots : slot + 1); ++i)
    if (TextClass* item = d.GetItem(i); item && item->HasPoints()) item->Pts[0] = item->Pts[0] + offset;
}

}  // namespace lineardim
