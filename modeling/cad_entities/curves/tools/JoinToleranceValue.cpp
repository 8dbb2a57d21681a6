// The merge tolerance Join Curve shows in its field.
#include "cad_entities/curves/tools/CurveEditTools.h"

double JoinTolerance = 0.001;
