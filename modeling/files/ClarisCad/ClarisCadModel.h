#pragma once
// The drawing of a ClarisCAD file as the import holds it between reading and
// converting: lines, shapes, texts and groups already in inches with y
// upwards. It lives for one import only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/zolList.h"

namespace ClarisCad {

// Inches, x to the right, y upwards; z is always 0.
struct FloatPt {
  float x = 0, y = 0, z = 0;
};

// 16.16 fixed point as the file stores it.
using Fixed = std::int32_t;
inline double FixedValue(std::int64_t fixed) { return static_cast<double>(fixed) / 65536.0; }

// v downwards, h to the right, in points.
struct FixedPt {
  Fixed v = 0, h = 0;
};
struct FixedRect {
  Fixed top = 0, left = 0, bottom = 0, right = 0;
};

// x = h, y = v, still in points.
FloatPt ToFloatPt(const FixedPt& point);

enum class Kind : std::int32_t {
  kBase = 0,
  kLine = 1,
  kRect = 2,
  kText = 3,
  kGroup = 4,
  kOval = 5,
  kPoint = 6,
  kArc = 7,
  kPoly = 8,
  kFree = 9,
  kRoundRect = 10
};

class EntBase {
 public:
  explicit EntBase(Kind kind = Kind::kBase) : kind(kind) {}
  virtual ~EntBase() = default;
  EntBase(const EntBase&) = default;
  EntBase& operator=(const EntBase&) = default;

  // Everything but the kind and the colour index; nothing for null.
  void CopyAttributes(const EntBase* other);

  Kind kind;
  std::int16_t layerNumber = 0;
  bool arrowAtStart = false;
  bool arrowAtEnd = false;
  std::int16_t arrowCode = 0;
  float arrowSize = 0;  // inches, the longest side of the arrowhead
  bool filled = false;
  std::int16_t fillCode = 0;
  std::int16_t extraWord = 0;
  std::int16_t colourIndex = 0;
  float penWidth = 0.002f;
  bool flag13 = false;
};

// A pointer list (the program's list) that owns its entities.
class EntityList {
 public:
  EntityList() = default;
  ~EntityList();
  EntityList(const EntityList&) = delete;
  EntityList& operator=(const EntityList&) = delete;

  // The list takes the entity; null when it could not be stored.
  EntBase* Add(std::unique_ptr<EntBase> entity);
  EntBase* Get(int index) const { return static_cast<EntBase*>(list_.Get(index)); }
  int Count() const { return list_.Count(); }

 private:
  zolList list_;
};

struct EntLine : EntBase {
  EntLine() : EntBase(Kind::kLine) {}
  FloatPt start, end;
};

struct EntRect : EntBase {
  EntRect() : EntBase(Kind::kRect) {}
  std::array<EntLine, 4> edges;  // in drawing order
};

struct EntText : EntBase {
  EntText() : EntBase(Kind::kText) {}
  float left = 0, top = 0, right = 0, bottom = 0;
  float metricE = 0, metricF = 0;  // from a rotated text record
  std::string text;                // the file's bytes, Macintosh Roman
  float angle = 0;                 // degrees
  // The record's five words (the second the justification code, the third
  // the text length), then the style's words at bytes 6, 10 (font size in
  // points) and 8.
  std::array<std::int16_t, 8> words{};
  std::int16_t Justification() const { return words[1]; }
  std::int16_t FontSize() const { return words[6]; }
};

struct EntGroup : EntBase {
  EntGroup() : EntBase(Kind::kGroup) {}
  EntityList members;
};

struct EntOval : EntBase {
  EntOval() : EntBase(Kind::kOval) {}
  FloatPt centre;
  float horizontalRadius = 0, verticalRadius = 0;
};

struct EntPoint : EntBase {
  EntPoint() : EntBase(Kind::kPoint) {}
  FloatPt position;
};

struct EntArc : EntBase {
  EntArc() : EntBase(Kind::kArc) {}
  FloatPt centre, start, end;
  // Degrees counter-clockwise from the x axis.
  float startAngle = 0, endAngle = 0, sweep = 0;
  float horizontalRadius = 0, verticalRadius = 0;
  float rotation = 0;  // as read; 0 for an unrotated arc
};

struct EntPoly : EntBase {
  EntPoly() : EntBase(Kind::kPoly) {}
  std::int32_t count = 0;
  EntityList points;  // EntPoint; a closed polygon repeats its first point last
  bool closed = false;
};

struct EntFree : EntBase {
  EntFree() : EntBase(Kind::kFree) {}
  std::int32_t count = 0;
  EntityList points;  // EntPoint
};

struct EntRoundRect : EntBase {
  EntRoundRect() : EntBase(Kind::kRoundRect) {}
  std::array<EntLine, 4> edges;
  std::array<EntArc, 4> corners;
  // A rotated rounded rectangle's record gives no corner geometry.
  bool hasCorners = true;
  float radius = 0;
};

}  // namespace ClarisCad
