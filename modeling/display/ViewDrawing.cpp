#include "display/ViewDrawing.h"

#include "base/Log.h"

void DrawViewEntities(ViewClass*, short, short) { Log::Trace("View entities not drawn: entity drawing is not built"); }
