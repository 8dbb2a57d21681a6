#pragma once
// Linear dimensions made for the tests: the given subtype and points, the
// value text "#", inches, the stroke font, and the style's defaults
// (offset 0.375, gap 0.0625, overshoot 0.125, text 0.25 high).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/LengthUnits.h"
#include "dimensions/HVPDim.h"

namespace lineartest {

inline std::unique_ptr<HVPDim> MakeLinear(int subtype, const std::vector<Pt3D>& points, int placement = 3,
                                          const char* text = "#") {
  auto d = std::make_unique<HVPDim>();
  d->Header.SetSubType(static_cast<std::uint8_t>(subtype));
  d->Style.TextPlacement = static_cast<std::uint8_t>(placement);
  d->Style.Unit = kUnitInch;
  if (!points.empty()) d->AssignPoints(points.data(), static_cast<int>(points.size()));
  d->SetText(text);
  return d;
}

inline void ExpectPoint(const Pt3D& got, const Pt3D& want, const char* what, double tolerance = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

inline Pt3D Anchor(const DimenClass& d, int slot) {
  const TextClass* item = d.GetItem(slot);
  return item && item->HasPoints() ? item->Pts[0] : Pt3D{-999, -999, -999};
}

inline double Width(const DimenClass& d, int slot) {
  const TextClass* item = d.GetItem(slot);
  return item ? item->MeasureWidth() : -1;
}

}  // namespace lineartest
