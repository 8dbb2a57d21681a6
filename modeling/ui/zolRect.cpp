/*
 * Computes edges in int and narrows them to 16 bits on storing, without a range check. Edges stay
 * inclusive throughout, and a rectangle whose right is less than its left, or bottom less than its
 * top, counts as holding nothing when two are joined.
 */
#include "ui/zolRect.h"

#include <algorithm>

namespace {
std::int16_t S(int v) { return static_cast<std::int16_t>(v); }
}  // namespace

void zolRect::Set(int l, int t, int r, int b) {
  left = S(l);
  top = S(t);
  right = S(r);
  bottom = S(b);
}

// With normalise the opposite edges are pushed along: (0, 0, 9, 9) given the top left (20, 5)
// becomes (20, 5, 20, 9), one column wide.
void zolRect::SetTopLeft(int x, int y, bool normalise) {
  left = S(x);
  top = S(y);
  if (normalise) {
    right = std::max(right, left);
    bottom = std::max(bottom, top);
  }
}

void zolRect::SetBottomRight(int x, int y, bool normalise) {
  right = S(x);
  bottom = S(y);
  if (normalise) {
    left = std::min(left, right);
    top = std::min(top, bottom);
  }
}

void zolRect::SetBottomLeft(int x, int y, bool normalise) {
  left = S(x);
  bottom = S(y);
  if (normalise) {
    right = std::max(right, left);
    top = std::min(top, bottom);
  }
}

void zolRect::SetTopRight(int x, int y, bool normalise) {
  right = S(x);
  top = S(y);
  if (normalise) {
    left = std::min(left, right);
    bottom = std::max(bottom, top);
  }
}

void zolRect::Inset(int dx, int dy, bool collapse) {
  left = S(left + dx);
  right = S(right - dx);
  top = S(top + dy);
  bottom = S(bottom - dy);
  if (!collapse) return;
  // An overshot pair meets in the middle: edges 0 and 4 inset by 4 become 4 and 0, then both 2.
  if (right < left) left = right = S((left + right) / 2);
  if (bottom < top) top = bottom = S((top + bottom) / 2);
}

void zolRect::Offset(int dx, int dy) { Set(left + dx, top + dy, right + dx, bottom + dy); }

void zolRect::MoveTo(int x, int y) { Offset(x - left, y - top); }

void zolRect::OffsetBy(const zolRect& o) { Set(left + o.left, top + o.top, right + o.right, bottom + o.bottom); }

// The result may be this rectangle, as in UnionWith, because the new edges are all computed before
// Set stores them.
void zolRect::Union(zolRect& result, const zolRect& other) const {
  if (IsValid() && other.IsValid())
    result.Set(std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
               std::max(bottom, other.bottom));
  else if (IsValid())
    result = *this;
  else if (other.IsValid())
    result = other;
  else
    result = Empty();
}

void zolRect::UnionWith(const zolRect& other) {
  if (other.IsValid()) Union(*this, other);
}
