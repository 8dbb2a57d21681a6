#pragma once
// Booleans of solid bodies given to a target solid. Every operation works on
// copies of its operands' bodies; on success the target's body is replaced
// (ids it had carried over) and the result is 1; on failure the target and
// every operand keep their bodies. Failures are reported once unless said
// otherwise; the user's interrupt ends an operation silently with 0.
// A null blank means: the first item of the tool list is the blank.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

class EntData;
class SolidClass;

// Option 0 (S1) of the target becomes 1 once a tool body is copied. Retries
// a failed step with relaxed tolerance, then with the tool scaled by 1.0001.
// Reports naming the target.
short AcisUniteBodies(EntData* blank, const std::vector<EntData*>& tools, SolidClass* target);
// A failed attempt is tried once more with every body at a tenth of its
// size. Reports naming the blank (none when it came from the list). Option
// 0 of the target: 1 when the tools took something away, 0 when the blank
// came through whole.
short AcisSubtractBodies(EntData* blank, const std::vector<EntData*>& tools, SolidClass* target);
// One subtraction with every body scaled by the factor; the result is scaled
// back and made tolerant. `copyFailed` tells a missing operand body apart
// from a kernel failure.
kern::Outcome AcisSubtractAttempt(EntData* blank, const std::vector<EntData*>& tools, SolidClass* target,
                                  double factor, bool* copyFailed);
// Option 0 of the target: 1 when the bodies meet, else 0. With report 0 a
// kernel failure gives -1 and shows nothing.
short AcisIntersectBodies(EntData* a, EntData* b, SolidClass* target, std::int16_t report);
// The lumps of b joined to those of a, without a boolean; silent.
short AcisCombineBodies(EntData* a, EntData* b, EntData* target);

// The pieces of a and b: cells of their union when filter and cells allow,
// otherwise a minus b, the common part and b minus a, each connected region
// one body. Answers 0 on failure, else the number of bodies in the list
// (callers check the count); reports without naming an entity.
int AcisSplitBodies(EntData* a, EntData* b, std::int16_t filter, std::vector<kern::BodyPtr>& out);
// 1 when at least one cell piece passed the filter and was listed; 0
// otherwise, with the kernel's outcome in `outcome`.
short AcisSplitBodiesByCells(EntData* a, EntData* b, std::int16_t filter, std::vector<kern::BodyPtr>& out,
                             kern::Outcome& outcome);
// Filter 0 keeps everything; filter 1 drops a piece that has faces not of a
// and an edge that meets a's body.
short CellPieceAcceptable(EntData* a, kern::Body* piece, std::int16_t filter);
// Each lump of the body (healed when it fails the check, left out when
// healing fails too) appended to the list; always 1.
short AddSeparatedLumps(kern::Body* body, std::vector<kern::BodyPtr>& out);
// Scales about the origin, folding the scale into the geometry.
void ScaleBodyGeometry(kern::Body* body, double factor);
// Edges where the two bodies' boundaries meet; 0 on failure.
int CountSliceEdges(kern::Body* a, kern::Body* b);
int CountBodyEdges(kern::Body* body);
