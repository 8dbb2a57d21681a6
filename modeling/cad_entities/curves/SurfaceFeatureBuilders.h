#pragma once
// The rebuild of the surfaces made from other surfaces, faces and edges:
// offsets of a face of a solid or of a kernel surface (223), blends between
// edges or two entities (25), drafts along an edge (27), tangent covers of
// a closed chain (63) and covers lofted to a point (64). Each reads its
// inputs by a link kind of its own; a surface without such inputs is left to
// the builder installed for its type before (the one of its curve inputs).
#include <cstdint>

class ASurfClass;
class EntData;

inline constexpr std::uint8_t LINK_SURFACE_OFFSET = 62;
inline constexpr std::uint8_t LINK_TANGENT_SURF = 68;

// How near (model units) a solid's face must pass the recorded reference
// point to be taken for the offset face again.
inline constexpr double kOffsetFaceTolerance = 0.001;

// Offset of a solid face: RealParams[1] the face id, [2] .. [4] the middle
// of the face's parameter box when it was last built, [5] the face's frame
// kind then (0 while nothing is recorded). Tracking keeps the id while that
// face still has the kind and its middle at the point; else it takes the
// face nearest the point when that one passes within kOffsetFaceTolerance
// and has the kind; otherwise the id stays.
void TrackOffsetFace(ASurfClass* surface, EntData* solid);
void RecordOffsetFace(ASurfClass* surface, EntData* solid);
// The surface takes the colour given to that face of the solid, if any.
void CopyOffsetFaceColor(ASurfClass* surface, EntData* solid);

// A blend between the edges of two entities nearest each other: their ids
// (and, for a solid, a face of that edge) are stored as the blend between
// two edges reads them, which then builds. 1 or 0.
short BlendTwoEntities(EntData* first, EntData* second, ASurfClass* surface);

// The draft sheet standing on a face along an edge, bound to the surface.
// Without a second input the edge is the main input's edge of the id and
// the face the one it bounds; with one, the edge is the second input's (a
// curve's own, a solid's of the id) and the face the main input's of id
// RealParams[5] (a kernel surface's first face when it has none of that
// id). Length, angle in degrees, and the other side when alternative is
// not 0 (kern::DraftSheet). 1, or 0 with a report when the kernel refuses.
short DraftSurfaceFromCurve(EntData* main, EntData* second, int edgeId, double distance, double angle,
                            double alternative, ASurfClass* surface);

// Puts these builders in front of the ones installed now.
void InstallSurfaceFeatureBuilders();
