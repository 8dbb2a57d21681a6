#pragma once
// The polygon entity: a closed planar outline that may be drawn with or
// without its outline and filled with a colour and a fill pattern.
//
// A polygon keeps its construction data (defining points, frame axes, width
// and height, side count) and derives its outline from them by subtype:
// 1-4 older rectangle shapes of older files, 5 through points, 6 along a
// chain of curves linked to it with LINK_POLYGON (it follows them), 7 and 8
// regular polygons inscribed in and circumscribed about a circle, 9-12
// rectangles from the centre or a corner by two or three points, 13 a star.
// Outlines are closed (the last point is the first again) and sized to what
// they hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "math/RGBColor.h"

// The fill pattern new polygons take (0 no fill, 1 solid) and whether new
// polygons are filled at all.
extern std::uint8_t gDefaultFillPattern;
extern bool gPolygonFillOn;
// Sets both: filling is on for any pattern but 0.
void SetPolygonFillDefault(std::uint8_t pattern);

class PolyClass : public EntData {
 public:
  static constexpr std::uint8_t kSubtypeRectangle = 1;
  static constexpr std::uint8_t kSubtypeRounded = 2;
  static constexpr std::uint8_t kSubtypeCircle = 3;
  static constexpr std::uint8_t kSubtypeConic = 4;
  static constexpr std::uint8_t kSubtypePoints = 5;
  static constexpr std::uint8_t kSubtypeAlongCurves = 6;
  static constexpr std::uint8_t kSubtypeInscribed = 7;
  static constexpr std::uint8_t kSubtypeCircumscribed = 8;
  static constexpr std::uint8_t kSubtypeCentreRect = 9;
  static constexpr std::uint8_t kSubtypeCornerRect = 10;
  static constexpr std::uint8_t kSubtypeCentreRect3 = 11;
  static constexpr std::uint8_t kSubtypeCornerRect3 = 12;
  static constexpr std::uint8_t kSubtypeStar = 13;
  // Sides of a regular polygon and points of a star.
  static constexpr int kMinSides = 3, kMaxSides = 100;
  static constexpr int kMinStarPoints = 3, kMaxStarPoints = 50;
  // The record versions: 2 carries FreeInnerPoint.
  static constexpr std::int16_t kRecordFirst = 1;
  static constexpr std::int16_t kRecordInnerPoint = 2;

  // The own fields, copied as one block by copies and the undo snapshot.
  struct OwnFields {
    std::uint32_t FreeInnerPoint = 0;
    std::uint8_t OutlineShown = 1;
    std::uint8_t FillPattern = 0;
    std::uint8_t Reversed = 0;
    double CornerValue = 0.0;
    double ShapeValue = 0.0;
    Pt3D XAxis{1, 0, 0};
    Pt3D YAxis{0, 1, 0};
    RGBColor FillColor{5, 5, 5};
    RGBColor SpareColor1{255, 255, 255};
    RGBColor SpareColor2{255, 255, 255};
    double Width = 0.0;
    double Height = 0.0;
  };

  // Kind 7; the default pen, the default fill colour and, while filling is
  // on, the default fill pattern of the application context.
  PolyClass();

  OwnFields Own;

  std::uint8_t FillPattern() const { return Own.FillPattern; }
  void SetFillPattern(std::uint8_t pattern) { Own.FillPattern = pattern; }
  RGBColor FillColor() const { return Own.FillColor; }
  void SetFillColor(RGBColor color) { Own.FillColor = color; }
  // XAxis x YAxis, the other way round when Reversed is set.
  Pt3D GetNormal() const;
  // Sets the frame from two directions; false when either is null.
  bool SetAxes(const Pt3D* xAxis, const Pt3D* yAxis);

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  // 6 records the own fields (replayed by RestoreSnapshot) and the header;
  // 1 and 2 the header, 3 the creation, 5 the deletion.
  void UndoAction(int command, long data) override;
  // A polygon along curves copies as a polygon through points: the copy has
  // no source curves. Null when the copy would have no points.
  EntData* Copy(const Xform3D& xform) const override;
  // The outline as one polyline; none for a shape that gives no outline.
  void BuildDisplayPoints(short mode, short a, short b) override;
  void ReverseDirection() override { Own.Reversed = Own.Reversed ? 0 : 1; }
  // Sizes and axes of the rectangles from their points, the points of a
  // polygon along curves from its curves; then the outline, the extents
  // and the dependants. False when the curves' points find no room.
  bool Regenerate() override;
  // Referenced points: every referenced point of subtypes 5 and 6, else
  // the one point when exactly one is referenced; otherwise the whole
  // polygon with its frame.
  void Transform(XformRequest request) override;
  // After the links are dropped the polygon keeps its outline as points
  // (subtype 5).
  void Relink(bool recordUndo, bool reduce) override;

  // The closed outline by subtype; out is left empty when the shape gives
  // none (counts out of range, too few points). Returns 1.
  int ComputeOutline(std::vector<Pt3D>* out);
  // Width and height as the polygon edit page gives them; the points of the
  // rectangles 9-12 are moved to agree. The polygon is not regenerated.
  int SetWidth(double width);
  int SetHeight(double height);
  // The outline (or the defining points without one) projected onto the
  // plane through its first point with the normal, or the polygon's own
  // normal when none is given.
  std::vector<Pt3D> GetPlanarPoints(const Pt3D* normal);
  // The nearest foot on the outline's segments: the segment's vector and
  // the parameter on it. With no foot inside a segment: (0, 0, 0), (1, 0, 0)
  // and parameter 0. Returns 1.
  int ClosestOutlinePoint(const Pt3D& point, Pt3D* foot, Pt3D* direction, double* t);
  // New curves standing for the polygon, listed in no entity list: copies
  // of the linked curves of a polygon along curves, else one line per
  // outline segment. Returns 1.
  int ToCurves(std::vector<EntData*>* out);
  // The older shapes as curves, appended to the current entity list: a
  // rounded rectangle gives a line and an arc per side (an empty arc entry
  // without radius), the circle one circle, the conic rectangle its four
  // conic quarters. The number of entries; 0 for other subtypes.
  int ExplodeLegacy(std::vector<EntData*>* out);
  // The same points, own fields and header as a polygon through points.
  PolyClass* CopyAsPointPolygon() const;

  // The outline pieces of the shapes.
  bool RegularOutline(std::vector<Pt3D>* out) const;
  bool TriangleOutline(std::vector<Pt3D>* out) const;
  bool StarOutline(std::vector<Pt3D>* out);
  bool LegacyRectCorners(Pt3D corners[5]) const;
  bool RoundedOutline(std::vector<Pt3D>* out) const;
  bool ConicOutline(std::vector<Pt3D>* out) const;
  bool CircleOutline(std::vector<Pt3D>* out);
  // The defining points of a polygon along curves from its linked curves;
  // without curves, or when they give no points, the points stay.
  int RegatherFromCurves();
  // The curves linked to the polygon, in link order.
  std::vector<EntData*> LinkedCurves() const;

  // Puts the own fields back into a polygon; 0 when the entity is none.
  static int RestoreSnapshot(EntData* entity, const OwnFields& fields);

  // Chains the points of the curves into one closed outline (the last point
  // is the first again). Curves are taken nearest end first; a curve that
  // gives no points is skipped. The outline grows as it needs up to
  // maxPoints; past that it is refused (false, nothing in out) instead of
  // being cut. samples is the point count of a curve that is not a line.
  static constexpr std::size_t kMaxOutlinePoints = 1000000;
  static bool GatherCurveChain(const std::vector<EntData*>& curves, std::vector<Pt3D>* out, int samples,
                               std::size_t maxPoints = kMaxOutlinePoints);
  // The points one curve gives: a line its defining points, any other curve
  // samples points along it; collinear inner points dropped.
  static std::vector<Pt3D> SampleCurve(EntData* curve, int samples);
  // Appends the curve's points to the chain by the nearest ends (reversing
  // the curve, the chain or both), without repeating the joint point.
  static void AppendCurvePoints(std::vector<Pt3D>* chain, std::vector<Pt3D>* curve);
};

// What chaining curves into a polygon outline came to.
enum class ChainResult { kMade, kNoPoints, kTooManyPoints };

// Chains the curves into the outline and gives it to the polygon as its
// defining points.
ChainResult ChainCurvesToPoints(const std::vector<EntData*>& curves, PolyClass* polygon, int resolution,
                                std::size_t maxPoints = PolyClass::kMaxOutlinePoints);
