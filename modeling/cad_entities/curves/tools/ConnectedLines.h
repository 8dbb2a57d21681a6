#pragma once
// Connected lines: a chain whose first segment is drawn like a single line
// and whose every further click adds a segment starting where the last one
// ended. While Ctrl is held the next segment is an arc tangent to the last
// one, sized by the bar's diameter field. Every segment is its own undo
// group.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;
struct InputEvent;

// -2 until Ctrl was used in the running tool, the Ctrl press stamp while it
// is held, 0 after its release. Arcs are made while it is neither.
extern int gArcMode;
// The radius of tangent arcs, inches; kept for the program's run.
extern double gArcRadius;

// Most points a chain collects, the first segment's two included.
constexpr int kChainPointsMax = 100;

void ConnectedLineTool();
// One chain: the first segment, then segments until the end action, the
// chain's last point or a tool change. The number of segments committed.
int ConnectedLineToolOnce();

// The chain input's tracking callback; 0 without a last segment.
short ConnectedSegmentTrack(InputEvent* event, const Pt3D& point, short reason);
// Makes the chain's band a line or (while Ctrl is held) a tangent arc from
// the chain's end to the point; no band where no arc can be made.
void BuildSegmentBand(const Pt3D& start, const Pt3D& end);
// The chain's band, or null.
EntData* ChainBand();
short ConnectedCtrlKeyHook(short state);

// The diameter field: the arc's when an arc with points is given, else
// twice gArcRadius.
void ArcBar_Setup(EntData* arc);
// A typed diameter: kept as the radius of the next arcs and, unless quiet,
// given to the bound tangent arc as one undo group, its start kept.
// Magnitudes below 1e-6 are ignored.
void ArcBar_OnValue(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t field, std::int16_t quiet);
// Takes the band off the screen and deletes it.
void DiscardBand(EntData* band);
