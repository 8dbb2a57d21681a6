/*
 * Answers 0 without reading its arguments or touching the output pointer.
 */
#include "cad_entities/surfaces/nurbs/SurfaceMatchStep.h"

short SurfaceMatchStep(EntData*, EntData*, short, EntData**) { return 0; }
