#pragma once
// Solids and kernel surfaces written as volume records: one NURBS surface
// record per face of the body, each with its trim loops in the parameter
// plane as spline records.
#include "files/tarvexread/OldRecordWriters.h"

class EntData;

namespace tarvex {

// Nothing for an entity without a body or a body without faces.
void PlanVolumeRecord(EntData* entity, RecordPlan& plan);

}  // namespace tarvex
