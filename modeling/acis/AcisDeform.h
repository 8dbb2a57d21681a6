#pragma once
// Deformation of faces by pressure, point pulls and curve loads: one face of
// a source entity's body is deformed as a thin plate and the deformed copy
// becomes the target entity's body.
#include <cstdint>

class EntData;
class zolList;

// Text shown when a deformation asks for what is not available.
constexpr std::uint32_t kDeformUnavailableText = 6301;

// What the target entity keeps of its deformation; each kind of target
// reads its own fields into one of these.
struct DeformRequest {
  // The face by its persistent id; -1 takes the first face of the body.
  std::int32_t faceId = -1;
  // 0 a pressure, 1 a pull of the face to the first load's point, 2 the
  // loads' curves drawing the face to them.
  std::int16_t mode = 0;
  // Non-zero: the face deformed by the pressure together with its
  // neighbours, 1 to 4 as kern::NeighbourMode numbers them.
  std::int16_t multiFace = 0;
  // The face's edges held where they are (edges it shares always are).
  bool fixBoundary = false;
  // The refinement level: the surface is split into level * 13 / 100 + 2
  // parts each way, at most 60.
  std::int16_t level = 0;
  // The pressure, also the gain of curve loads.
  double pressure = 0;
  double alpha = 100, beta = 100;
};

// 1 when the target received the deformed body. A missing face, source body
// or load point gives 0 silently; a deformation that cannot be made is
// reported, naming the target, and the target keeps its body.
short DeformEntityFace(EntData* source, EntData* target, zolList* loads, const DeformRequest& request);
// Nothing has to be started: 1.
short InitDeformableModeling();
// 0: nothing is refined; the refusal is reported for an entity with a body.
short RefineSurfaceEntity(EntData* entity, short level, double u, double v);
// Faces of this kernel are always bounded by their edges: nothing to trim.
// 0 without a body, else 1.
short TrimEntityBodyFaces(EntData* entity);
