/*
 * Stores positions and sizes in 16 bits, while the rectangle's methods take and return int, so
 * that callers can calculate without early overflow; results are cut back on storing.
 */
#pragma once
// The toolkit's rectangle: four signed 16-bit values with right and bottom
// inclusive; the empty rectangle is (0, 0, -1, -1).
#include <cstdint>

struct zolPoint {
  std::int16_t x = 0, y = 0;
};

struct zolSize {
  std::int16_t width = 0, height = 0;
};

struct zolRect {
  std::int16_t left = 0, top = 0, right = -1, bottom = -1;

  static zolRect Empty() { return {}; }
  void Set(int l, int t, int r, int b);
  // Equal edges are valid and cover one pixel.
  bool IsValid() const { return right >= left && bottom >= top; }
  // Inclusive edges need the one added: 0 to 9 is 10 wide, and the empty rectangle's 0 to -1 is 0
  // wide.
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }

  void SetTopLeft(int x, int y, bool normalise);
  void SetBottomRight(int x, int y, bool normalise);
  void SetBottomLeft(int x, int y, bool normalise);
  void SetTopRight(int x, int y, bool normalise);
  void Inset(int dx, int dy, bool collapse);
  void Offset(int dx, int dy);
  void MoveTo(int x, int y);
  void OffsetBy(const zolRect& other);
  bool Equals(const zolRect& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
  bool NotEquals(const zolRect& o) const { return !Equals(o); }
  void Union(zolRect& result, const zolRect& other) const;
  void UnionWith(const zolRect& other);
};
