#pragma once
// Whether a set of curves closes up: the closure tests with their open-end
// feedback, the split of a curve set into closed chains and the snapping of
// small gaps between consecutive curves of a chain. A curve is an entity
// whose curve-block test answers 1; its start is its point at t = 0, its end
// the point at t = 1. Lists hold EntData pointers their owners keep.
//
// The tests leave EntData::ChainMark at 1 on curves with an open end
// (closure tests) or placed in a closed chain (SplitClosedLoops).
#include <vector>

#include "base/zolList.h"
#include "math/pt3d.h"

class EntData;

namespace CurveChain {

// Ends of one curve closer than this meet another curve.
constexpr double kEndMeets = 0.00005;
// A single curve whose ends are closer than this is closed.
constexpr double kSingleClosed = 0.0001;
// Ordering tolerances of SplitClosedLoops, plain and loose.
constexpr double kLoopOrder = 0.0001;
constexpr double kLooseLoopOrder = 0.01;
// Gaps SnapEnds closes lie above 0 and below this.
constexpr double kSnapGap = 0.01;

// With no marker list CheckClosed (list, null, no drawing); with one,
// CollectOpenEnds (list, markers). 1 when the list closes.
short Connect(zolList* list, zolList* markers);

// 1 when every curve's ends meet another curve of the list (or each other).
// Curves whose both ends meet, and entities that are neither curves nor
// groups, go to out when given; groups are checked through their members
// put end to end. With draw set each open end gets the on-screen marker.
// A single curve closes on itself within kSingleClosed.
short CheckClosed(zolList* list, zolList* out, short draw);

// As CheckClosed, but each open end becomes a cross point entity appended
// to markers (the caller owns them); a single open curve gives two, its end
// first. Entities that are neither curves nor groups are ignored.
short CollectOpenEnds(zolList* list, zolList* markers);

// 1 when an end of a curve of the list other than self lies closer than
// kEndMeets to the point.
short EndMeetsOther(const Pt3D& point, zolList* list, EntData* self);

// Splits the curves of list (other entities are left out) into closed
// chains: chains[0 .. *count - 1] each receive the curves of one closed
// chain in end-to-end order. Curves of open chains are placed in none and
// keep ChainMark 0; they do not hold up the closed chains after them. With
// loose set the ordering takes gaps below kLooseLoopOrder and snaps them shut.
// The number of chains.
short SplitClosedLoops(zolList* list, std::vector<zolList>* chains, short* count, short loose);

// Walks the consecutive pairs of an ordered chain of curves, the last with
// the first, and moves the current curve's nearer end onto the previous
// curve's end when they lie apart by more than 0 and less than kSnapGap.
// Lines, B-splines and circles and arcs are moved; other kinds stay.
// Nothing unless every entry is a curve. The number of ends moved.
int SnapEnds(zolList* ordered);

// The chain CurveChain::Sort finds at 0.001, then the rest in input order.
short SortAll(zolList* in, zolList* out);

}  // namespace CurveChain

// The open-end feedback: a cross drawn on screen at the point (through the
// installed drawer; nothing headless), or a new point entity there, marker
// style cross, regenerated and drawn, in no list (null when none was made).
void DrawOpenEndMarker(const Pt3D& point);
EntData* MakeOpenEndMarker(const Pt3D& point);
using OpenEndMarkerDrawer = void (*)(const Pt3D& point);
void SetOpenEndMarkerDrawer(OpenEndMarkerDrawer drawer);

// Marker style of the point entities MakeOpenEndMarker makes.
constexpr int kOpenEndMarkerStyle = 11;
