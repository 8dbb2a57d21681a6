#pragma once
// Linear dimensions (subtypes 76 curve to curve, 77 horizontal, 78 vertical,
// 79 oblique): two measured points, a dimension line at FirstOffset from
// them with an arrowhead at each witness line, and the value text. The
// class adds only constructors; every operation works on a plain
// DimenClass of one of these subtypes (a dimension read from a file or
// copied is one), so they are static and take the dimension.
//
// Construction points: WitnessPts 0-1 and 2-3 the witness lines;
// DimLinePts 0-1 (a1-b1, arrowhead at a1) and 2-3 (a2-b2, arrowhead at b2)
// the two arrowed halves of the dimension line; 4 and 5 (e1, e2) the ends
// of plain segments from a1 and a2.
#include <vector>

#include "dimensions/DimenClass.h"

struct DimTypeOps;

class HVPDim : public DimenClass {
 public:
  static constexpr unsigned char kSubtypeCurves = 76, kSubtypeHorizontal = 77, kSubtypeVertical = 78,
                                 kSubtypeOblique = 79;
  // DimFlags bit: the re-attached points are exchanged.
  static constexpr std::int16_t kSwapMeasuredPoints = 0x01;

  HVPDim();
  explicit HVPDim(const DimStyle& style);
  ~HVPDim() override;

  // The entity operations stay reachable beside the static ones.
  using DimenClass::DrawGeometry;
  using DimenClass::Transform;

  static bool IsLinear(int subtype) { return subtype >= kSubtypeCurves && subtype <= kSubtypeOblique; }

  // --- the operations the common dimension operations call ---
  // Distance between a1 and b2 in the dimension plane; 0 without two points.
  static double Measure(const DimenClass& d);
  // Re-attachment (with reattach), line layout, value text, text placing and
  // fitting. Always 1.
  static int Rebuild(DimenClass& d, bool reattach);
  static void Transform(DimenClass& d, const XformRequest& request);
  static void AddExtents(const DimenClass& d, Pt3D& min, Pt3D& max, short flags);
  // Lines a1-b1 and a2-b2 with their arrowheads, and the shown witness lines.
  static void Explode(const DimenClass& d, std::vector<EntData*>& list);
  // FirstOffset from the third point: the signed distance along the offset
  // direction from the measured point nearer to the line through p2.
  static void OffsetFromTextPoint(DimenClass& d);
  // The point of a measured entity the first or second attachment names;
  // false when the entity gives none.
  static bool LinkedPoint(const DimenClass& d, EntData* curve, bool first, Pt3D* out);
  // Lines, arrowheads and tolerance frames; defined by the drawing library.
  static void DrawGeometry(DimenClass& d, short mode);

  // --- inner steps, open for the tests and the drawing ---
  // The dimension-line direction and the offset direction; false without
  // two points.
  static bool Directions(const DimenClass& d, Pt3D* along, Pt3D* offset);
  // The plain layout; false (construction points cleared) without two points.
  static bool LayoutLines(DimenClass& d);
  static void Reassociate(DimenClass& d);
  static void EnsureLaidOut(DimenClass& d);
  static double TextParameter(DimenClass& d);
  static void KeepTextParameter(DimenClass& d, double t, const Pt3D& shift);
  static void ProjectTextPoint(DimenClass& d);

  // Text placing and the line's fitting round the texts.
  static void PlaceTexts(DimenClass& d);
  static void FitLineToText(DimenClass& d);
};

// The row of subtypes 76 to 79.
const DimTypeOps* LinearDimTypeOps();
