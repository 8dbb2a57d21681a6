#pragma once
// The polygon entity: a closed planar outline that may be drawn with or
// without its outline and filled with a colour and a fill pattern.
//
// This class holds the polygon's own fields and their record in the model
// file, copies, the undo snapshot of the own fields, and the outlines of the
// polygons through points (subtype 5) and along a chain of curves (subtype
// 6), whose points are gathered once when the polygon is made. The polygon
// tools and the other shapes come with the drafting tools.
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
  static constexpr std::uint8_t kSubtypePoints = 5;
  static constexpr std::uint8_t kSubtypeAlongCurves = 6;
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
  void BuildDisplayPoints(short mode, short a, short b) override;
  void ReverseDirection() override { Own.Reversed = Own.Reversed ? 0 : 1; }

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
};

// What chaining curves into a polygon outline came to.
enum class ChainResult { kMade, kNoPoints, kTooManyPoints };

// Chains the curves into the outline and gives it to the polygon as its
// defining points.
ChainResult ChainCurvesToPoints(const std::vector<EntData*>& curves, PolyClass* polygon, int resolution,
                                std::size_t maxPoints = PolyClass::kMaxOutlinePoints);
