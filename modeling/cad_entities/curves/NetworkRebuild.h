#pragma once
// A kernel surface rebuilt as a new surface from the curves along its
// edges: a net surface of four boundary curves (refined by denser slice
// curves while it strays more than 0.01 from the old surface), a covered
// wire or a skin of three, or a net of the old surface's isolines when its
// face is untrimmed. The new surface is in no list; the caller gives it its
// construction type and lists it.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/zolList.h"

class ASurfClass;
class EntData;

constexpr std::uint32_t kNetworkDeviationLabel = 3376;
constexpr std::uint32_t kNetworkTitle = 3377;
constexpr std::uint32_t kIsolineDeviationTitle = 5026;
constexpr std::uint32_t kIsolineDeviationLabel = 5027;
constexpr std::uint32_t kNetworkNothingBuiltText = 5028;

// Construction codes of the classification.
namespace NetworkCode {
constexpr short kNone = 0;
constexpr short kNet = 1;
constexpr short kCover = 2;
constexpr short kIsolines = 3;
constexpr short kSkin = 10;
}  // namespace NetworkCode

// The two curve families (A: the first curve and those beside it, B: the
// curves that cross it) and the curves made for them, which the families
// point to and which live as long as the families.
struct NetworkFamilies {
  zolList a, b;
  std::vector<std::unique_ptr<EntData>> owned;
  EntData* Keep(EntData* curve);
};

// The new surface (null when no construction gave one, after the box with
// text 5028). The deviation shown in the last deviation box goes to
// *shownDeviation when given (-1 when none was measured or shown).
std::unique_ptr<ASurfClass> NetworkSurfaceFromEdges(ASurfClass* source, double* shownDeviation = nullptr);

// 1 and the code when the source's edge curves give three or four usable
// boundary curves; 0 (code unchanged, families empty) otherwise.
short ClassifyBoundaryCurves(ASurfClass* source, NetworkFamilies& families, short* code);
// 1 when both ends of the curve lie at least 0.001 from the reference curve.
short CurveClearOfCurve(EntData* reference, EntData* curve);
// 1 when the ends are more than 0.0001 apart and the points at t = 0.1 ...
// 0.9 lie on the line through them.
short IsStraightCurve(EntData* curve);
// The largest distance from points along the new surface's u isolines at
// 1/4, 2/4 and 3/4 to the source's faces, raised into *deviation; 0 when an
// isoline call gives no curve.
short MaxIsoCurveDeviation(EntData* source, EntData* surface, double* deviation);
// Measures the net surface and, above 0.01, tries denser nets of slice
// curves; *surface holds the better build afterwards. The deviation box is
// shown; the shown deviation goes to *shown. 1 when the surface is within
// 0.01 or a denser net was built.
short RefineNetworkSurface(ASurfClass* source, NetworkFamilies& families, std::unique_ptr<ASurfClass>& surface,
                           double* shown);
// The end family's first curve, the single curves in which planes across
// the two rails at count inner places slice the source, and the end
// family's second curve, into out; 0 unless the rails are two curves.
short SliceCrossCurves(EntData* source, short count, zolList* rails, zolList* ends, NetworkFamilies& keep,
                       zolList* out);
// Turns the family's curves to run as the reference family's first curve
// does, and puts the curve nearest its start first.
void OrientCurveFamily(zolList* reference, zolList* family);
// Net surfaces of 2 ... 7 isolines of the source until one lies within
// 0.001; the surface keeps the best of them. The deviation box shows the
// best deviation (also in *shown). 1 when a build was kept.
short RebuildFromIsolines(ASurfClass* source, NetworkFamilies& families, ASurfClass* surface, double* shown);
// The net of count u and count v isolines of the source (framed by the
// families' curves when the source's own isolines do not give count each).
short NetFromIsolines(ASurfClass* source, ASurfClass* surface, NetworkFamilies& families, int count);
// The skin between family A's first and third curves; 0 unless A holds three.
short SkinOppositeCurves(NetworkFamilies& families, ASurfClass* surface);
