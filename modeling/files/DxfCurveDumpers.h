#pragma once
// The converters of the drawing's curves and points: each makes one program
// entity, or a group of segments for the polylines. An entity whose values
// make no sound curve (a zero normal, values that are not numbers or lie
// beyond any drawing, a spline description that does not fit together) is
// refused: nothing is made and the import log counts it by class.
#include "files/ExProtocolExtension.h"
#include "math/pt3d.h"

// The arc of a polyline segment from p1 to p2 whose bulge is b (the tangent
// of a quarter of the included angle, negative clockwise about the normal),
// with the points in world coordinates; null for a bulge of 0 or points
// that make no arc.
EntData* BulgeArc(double bulge, const Pt3D& p1, const Pt3D& p2, const Pt3D& normal);

// The world point of a point in the object coordinates of a normal (the
// arbitrary-axis rule of drawing exchange files).
Pt3D ObjectToWorld(const Pt3D& normal, const Pt3D& point);
// The object coordinates of one normal, for many points.
class ObjectFrame {
 public:
  explicit ObjectFrame(const Pt3D& normal);
  Pt3D ToWorld(const Pt3D& point) const;

 private:
  Pt3D x_, y_, z_;
};

// The length L of rays and construction lines: the larger span of the
// current view's window when it exceeds 5000, else 5000.
double InfiniteLineLength();

#define ZOL_DXF_DUMPER(Name)                                                                             \
  class Name : public OdDbEntity_Dumper {                                                               \
   public:                                                                                               \
    EntData* convert(const OdDbEntity* entity, zolList* target, DumperContext& context) const override; \
  };

ZOL_DXF_DUMPER(OdDbArc_Dumper)
ZOL_DXF_DUMPER(OdDbCircle_Dumper)
ZOL_DXF_DUMPER(OdDbEllipse_Dumper)
ZOL_DXF_DUMPER(OdDbSpline_Dumper)
ZOL_DXF_DUMPER(OdDbRay_Dumper)
ZOL_DXF_DUMPER(OdDbXline_Dumper)
ZOL_DXF_DUMPER(OdDbPoint_Dumper)
ZOL_DXF_DUMPER(OdDbPolyline_Dumper)
ZOL_DXF_DUMPER(OdDb2dPolyline_Dumper)
ZOL_DXF_DUMPER(OdDb3dPolyline_Dumper)

#undef ZOL_DXF_DUMPER

// Counts the entity as refused; answers null for the converter to return.
EntData* RefuseEntity(const OdDbEntity& entity, DumperContext& context);
// Whether every real the entity holds is a number of a size a drawing can
// hold (below 1e100 in magnitude).
bool RealsAreSound(const OdDbEntity& entity);
// Whether the pair holds no real or a sound one, read into *value then.
bool RealIsSound(const DxfPair& pair, double* value);
// Whether the number is of a size a drawing can hold.
bool RealValueIsSound(double value);
