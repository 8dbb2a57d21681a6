#pragma once
// The rebuild of construction surfaces from their input curves (the
// surface's LINK_PROFILE parents in link order) by construction type.
#include <cstdint>

#include "cad_entities/core/ASurfTypes.h"

// Type 13 takes its last Options[2] inputs as guides; type 251 its
// first Options[0] inputs as the u family and the rest as the v family.
// A surface without inputs keeps its body. Type 25 lofts through its LINK_BLEND_SURF inputs (else its
// profile inputs): through every section when IntParams[1] is not 0, else
// between exactly two inputs; type 64 lofts its inputs' edges to a point;
// type 63 fills the four-sided gap its inputs bound (FourSidedFill.h);
// type 223 offsets the faces of its first input. Types 50 and 55 are the
// projection and trim records (HistoryRecords.h). Type 58 (a face of its
// LINK_SOLID_DEFORM source deformed) is refused by the kernel bridge, which
// says so.
void InstallConstructionSurfaceBuilders();
