#pragma once
// The "Join" tool: two kernel surfaces stitched into the body of a new
// surface that follows them, the two hidden.
#include <vector>

class ASurfClass;
class EntData;

// The join settings a run starts from: stitch gap, the second tolerance,
// the simplify switch and the tolerant-edge switch.
struct JoinSettings {
  double tolerance = 0.1;
  double secondValue = 0.0;
  short simplify = 0;
  short tolerant = 1;
};

// A new surface stitched from the inputs with the settings, linked from
// each, the inputs hidden, all in one undo group; *closed tells whether
// the result closes up. Null, with nothing changed, when the stitch fails.
ASurfClass* JoinSurfacesInto(const std::vector<EntData*>& inputs, const JoinSettings& settings, bool* closed);

// The settings of the running tool: back to the values above whenever the
// tool starts; Ctrl opens the stitch options on them.
extern JoinSettings gJoinSettings;
// The tool's Ctrl hook: the stitch options dialog on gJoinSettings (the
// third switch left out), never twice at once; the values come back only
// with OK. Always 1.
short SurfaceJoinTool_CtrlHook(short state);

void SurfaceJoinTool();
