#pragma once
// Sewing loose sheets into one body.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// Sews the faces of the sheets along their shared edges (gaps up to the
// tolerance) into one new body; shells that close up become solids. Every
// face and edge keeps its attributes. The sheets are left as they were.
Outcome Stitch(const std::vector<const Body*>& sheets, double tolerance, BodyPtr& out);

}  // namespace kern
