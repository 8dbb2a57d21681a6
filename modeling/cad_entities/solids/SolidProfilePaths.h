#pragma once
// The inputs of the profile solids' rebuilds that need work before the
// kernel sees them: path curves put end to end and text profiles covered
// glyph by glyph.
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

// Builds the solid from a text profile: the text is covered glyph by glyph
// into a planar sheet, `build` runs once per face of it with a temporary
// entity holding that face as the profile, and the solid gets the union of
// what each run bound to it. 0 (and the old body) when the text has no
// outlines or any run fails, else 1.
short BuildFromTextProfile(SolidClass* solid, EntData* text, const std::function<short(EntData* profile)>& build);

