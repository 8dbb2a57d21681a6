#pragma once
// Ruled skins from a curve on a surface to its companion across the
// surface, and a target imprinted by a list of curves in turn.
#include <cstdint>

#include "math/pt3d.h"

class EntData;
class zolList;

inline constexpr double kCompanionCrossingTolerance = 0.001;
inline constexpr std::uint32_t kCompanionCrossesText = 6352;

// The sheet from the base curve to its companion (OffsetCurveOnSurface with
// the distance, the angle and the side truncated), bound to the result.
// Without a curve, the base is the edge with the id in a copy of the
// surface's body. 0 when there is no base, no companion, or the companion's
// wire is damaged (silently), crosses itself or will not skin (both
// reported); the result keeps its body then.
short SkinCurveToCompanion(EntData* surface, EntData* curve, std::int32_t edgeId, double angle, double distance,
                           double side, EntData* result);

// With the stop flag clear: the target takes a copy of the base's body,
// then every curve of the list in turn is imprinted on it by the target's
// projection method and face (ImprintToolOnTarget along the direction). A
// solid target keeps its method as its first feature parameter, any other
// in RealParams[0] and its face in IntParams[1]. 0 with the stop flag set
// or a base without a body, the target unchanged; else 1.
short ImprintThroughEntities(EntData* base, EntData* target, const Pt3D& direction, short stop, zolList* curves);
