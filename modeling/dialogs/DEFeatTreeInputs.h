#pragma once
// The Feature Tree's commands that change what an object was built from:
// an input curve replaced by picked entities, curves added to a surface or
// inserted into a net or skin, an input removed, all inputs replaced, and
// the points that place a hole added, detached or moved. Each picks in the
// drawing window, then edits the links in one undo group, which is taken
// back when nothing changed or the objects do not rebuild. The *With forms
// take what was picked.
#include <cstdint>
#include <vector>

class EntData;

void FeatureTreeReplaceInput(EntData* entity, EntData* parent);
void FeatureTreeReplaceInputWith(EntData* entity, EntData* parent, const std::vector<EntData*>& picked);
void FeatureTreeAddInputs(EntData* surface);
void FeatureTreeAddInputsWith(EntData* surface, const std::vector<EntData*>& picked);
void FeatureTreeInsertCurve(EntData* curve);
void FeatureTreeInsertCurveWith(EntData* curve, EntData* picked);
void FeatureTreeRemoveInput(EntData* curve, EntData* parent);
void FeatureTreeReplaceInputs(EntData* surface);
void FeatureTreeReplaceInputsWith(EntData* surface, const std::vector<EntData*>& picked);
void FeatureTreeAddHolePoints(EntData* hole);
void FeatureTreeAddHolePointsWith(EntData* hole, const std::vector<EntData*>& picked);
void FeatureTreeDetachHolePoint(EntData* point);
void FeatureTreeMoveHolePoint(EntData* point);
void FeatureTreeMoveHolePointTo(EntData* point, EntData* picked);

// The 1-based place of the curve among the net's curves; 0 when absent.
int SourcePosition(EntData* surface, EntData* curve);
// Puts a source record naming the new curve into the surface's links: mode 1
// first, 0 right after the curve's record, 2 right before it. False when no
// place was found (nothing is added then).
bool InsertSourceRecord(EntData* surface, std::uint8_t kind, EntData* curve, EntData* added, int mode);

// A hole takes at most this many positions.
constexpr int kMostHolePositions = 1000;
