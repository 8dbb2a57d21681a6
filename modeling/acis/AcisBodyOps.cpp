#include "acis/AcisBodyOps.h"

#include "acis/AcisBinding.h"
#include "kernel/Measure.h"
#include "kernel/Spline.h"

namespace {

constexpr double kMeasureAccuracy = 0.001;

template <class Item>
short Area(const Item& item, double* area) {
  double value = 0;
  if (!kern::Area(item, kMeasureAccuracy, value).ok()) return 0;
  if (area) *area = value;
  return 1;
}

}  // namespace

short ConvertAcisEntityToSpline(EntData* entity) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  kern::BodyPtr spline;
  if (!kern::ConvertToSpline(*body, spline).ok()) return 0;
  ReplaceAcisEntity(entity, spline.release(), 0);
  return 1;
}

short GetAcisEntityArea(kern::Body* body, double* area) { return body ? Area(*body, area) : 0; }

short GetAcisEntityArea(const kern::Ref& face, double* area) { return Area(face, area); }
