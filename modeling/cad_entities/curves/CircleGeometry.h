#pragma once
// Circle geometry is plain geometry; the curves keep reaching it here.
#include "math/CircleGeometry.h"
