#pragma once
// The four-sided fill (construction type 63): a net surface inside four
// boundary curves taken from its inputs, curves or the edges of neighbouring
// kernel surfaces, whose cross curves leave each boundary that lies on a
// neighbour along that neighbour's cross-boundary derivative.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/zolList.h"
#include "math/pt3d.h"

class ASurfClass;
class EntData;

// Texts of the fill's refusals.
constexpr std::uint32_t kFillNotFourCurvesText = 6438;
constexpr std::uint32_t kFillNotChainedText = 6439;
constexpr std::uint32_t kFillEdgeUnnamedText = 6440;
constexpr std::uint32_t kFillTooManyCurvesText = 6441;

// The inputs whose edge id RealParams can hold (entry i for input i).
constexpr int kFillNamedInputs = 5;
// RealParams[5]: curves per direction of the net, at least 2 and at most this.
constexpr int kFillMostCurves = 1000;

// The two families of the net and the curves they point to (copies of the
// boundary curves and the cross curves, in no entity list), with the length
// fraction each cross curve stands at along its rails (0 and 1 for the
// boundary curves).
struct FillNet {
  std::vector<std::unique_ptr<EntData>> curves;
  zolList u, v;
  std::vector<double> uFractions, vFractions;
};

// The fill's net from its inputs (in link order): RealParams[5] below 2 (or
// no number) is stored back as 2. The boundary copies are chained head to
// tail as c0 .. c3, and c2 and c3 turned to run along c0 and c1: u is c0,
// the cross curves between c3 and c1, c2; v is c3, the cross curves between
// c0 and c2, c1. 0 with the text id of the refusal in *why when the inputs
// give no four boundary curves that chain, when a surface input stands past
// the ones RealParams can name an edge of, or when too many curves are asked.
short MakeFillNet(ASurfClass* fill, zolList* inputs, FillNet* out, std::uint32_t* why);

// The net of MakeFillNet bound as the fill's body: 1, or 0 with the old body
// kept and the failure reported.
short BuildFourSidedFill(ASurfClass* fill, zolList* inputs);

// Every inner v curve (a cross curve made of its two ends and their handles)
// is made to run through the points of the inner u curves at its own length
// fraction, with a handle per point; its end handles keep their directions
// at half the length of the first and last segments. Any number of curves.
void ThreadCrossCurves(zolList* u, zolList* v, const std::vector<double>& vFractions);

// A new cross curve (a quintic B-spline with handles, in no list) from the
// point of rail a to the point of rail b at the length fraction, its handles
// along the cross-boundary derivative of the surface input each rail lies on,
// or, for a rail on none, blended from the end tangents of profile c (which
// joins the rails' starts) and d (their ends) by the fraction. Null when
// neither rail lies on a surface input or a rail gives no point.
std::unique_ptr<EntData> MakeCrossCurve(EntData* a, EntData* b, EntData* c, EntData* d, double fraction,
                                        zolList* inputs);

// Cuts a handle (points[2] of the start points[0], points[3] of the end
// points[1]) longer than the chord between the ends to half the chord.
void ClampHandles(Pt3D points[4]);

// The point of the curve at the fraction of its length and its unit
// tangent; false when the curve has no length or gives no point.
bool PointAtLengthFraction(EntData* curve, double fraction, Pt3D* point, Pt3D* tangent);
