#pragma once
// The elliptical fillet (subtype 235 with value 2 neither 0 nor 1): each
// record's edge blended with a quarter-ellipse section whose semi-axes are
// the record's codes 1 (left face) and 2 (right face), exchanged for a
// reversed record (code 16, inverted while value 6 is set).
#include "kernel/Body.h"
#include "kernel/Outcome.h"

class SolidClass;

// Blends the body (replaced on success).
kern::Outcome EllipticalFillet(SolidClass* feature, kern::BodyPtr& body);
