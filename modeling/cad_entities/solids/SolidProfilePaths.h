#pragma once
// The inputs of the profile solids' rebuilds that need work before the
// kernel sees them: path curves put end to end, the sweep's end points
// placed on its path, and text profiles covered glyph by glyph.
#include <functional>
#include <vector>

class EntData;
class SolidClass;

// Ends closer than this meet.
inline constexpr double kPathEndTolerance = 0.0001;

// Orders the path entities end to end: from the first that touches exactly
// one other (else the first), each next is the first unattached one whose
// ends touch the last attached one's. Entities that never attach and those
// without a wire are dropped, unless keepRest: then they follow in their
// given order. The entities themselves are not changed.
void OrderPathCurves(std::vector<EntData*>& path, bool keepRest = false);

// The sketch solid's visible curves put end to end: its sketch sources that
// are curves, neither owned nor deleted, on another layer than its own
// construction layer (S4).
std::vector<EntData*> CollectSketchCurves(SolidClass* sketch);

// A sweep with exactly two defining points gets them on its path: point 0
// on the path curve numbered L1 (1 the first; 0 or out of range the first)
// at the parameter params[5], point 1 on the curve numbered L2 at
// params[6]. A parameter runs from 0 at a curve's start to 1 at its end.
void PlaceSweepEnds(SolidClass* solid, const std::vector<EntData*>& path);

// Builds the solid from a text profile: the text is covered glyph by glyph
// into a planar sheet, `build` runs once per face of it with a temporary
// entity holding that face as the profile, and the solid gets the union of
// what each run bound to it. 0 (and the old body) when the text has no
// outlines or any run fails, else 1.
short BuildFromTextProfile(SolidClass* solid, EntData* text, const std::function<short(EntData* profile)>& build);

// The sweep along two rails: the rails are the first two sources of the
// solid's rail link, the profiles the sources after them (a group standing
// for its members). The surface builder is installed by the library that
// makes swept surfaces; it binds the body and gives 1, or 0 after its
// report, and `mode` is the solid's S2.
using TwoRailSweepBuilder = short (*)(SolidClass* solid, EntData* rail1, EntData* rail2,
                                      const std::vector<EntData*>& profiles, short mode);
void SetTwoRailSweepBuilder(TwoRailSweepBuilder builder);
// -1 while no builder is installed (the solid keeps its body); 0 without
// both rails or a profile; else the builder's result (0 or 1).
short RebuildTwoRailSweep(SolidClass* solid);
