#pragma once
// The rebuild of a slab (subtype 110): its defining points, closed, swept
// along its y axis by the thickness params[0] with the draft params[1]
// (degrees). 1 or 0 as AcisSweepSlab answers; the old body stays on 0.
class SolidClass;

short BuildSlabBody(SolidClass* solid);
