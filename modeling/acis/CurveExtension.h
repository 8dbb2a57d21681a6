#pragma once
// Curves lengthened up to a body: the profile of a rib drawn short of the
// walls it should run between.
#include "kernel/Body.h"

class EntData;

// The wire of a straight curve whose ends are moved along it, each to the
// first face of the body it meets beyond that end (an end on the body stays).
// Null when the curve is not straight or neither end meets the body.
kern::BodyPtr ExtendCurveToBody(EntData* curve, const kern::Body& body);
