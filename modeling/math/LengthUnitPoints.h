#pragma once
// Length unit conversions on each coordinate of a point; they answer out.
#include "base/LengthUnits.h"
#include "math/pt3d.h"

Pt3D* InchesToUnitPt(Pt3D* out, const Pt3D& inches, LengthUnit unit);
Pt3D* UnitToInchesPt(Pt3D* out, const Pt3D& point, LengthUnit unit);
