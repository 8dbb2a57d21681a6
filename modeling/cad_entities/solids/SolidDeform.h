#pragma once
// The deform feature (subtype 244) rebuilt: a face of its base solid
// deformed by the feature's settings and loads.

class SolidClass;

// 1 when the feature received the deformed body, else 0 (a failure is
// reported, naming the feature; the old body stays).
short RebuildDeform(SolidClass* solid);
