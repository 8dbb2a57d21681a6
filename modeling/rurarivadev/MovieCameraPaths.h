#pragma once
// The camera positions of a rendered movie: paths of picked curves sampled
// at equal steps of their length, and the eye, reference and up lists the
// movie renderer takes, one entry per frame.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;

struct MovieCameraLists {
  std::vector<Pt3D> eye, reference, up;
};

// The points (and unit tangents) of the path at distances 0, step, 2 step,
// ... along its curves in order, step being the whole length over frames;
// a sample left over at a curve's end is taken at the next curve's start.
// With skipClosedEnd a closed curve gives no sample at its own end (its
// start again). False, with nothing sampled, for no frames, no curves or a
// path without length.
bool RND2_SamplePath(const std::vector<EntData*>& path, std::int32_t frames, bool skipClosedEnd,
                     std::vector<Pt3D>* points, std::vector<Pt3D>* tangents);

// The four tools' lists; false (lists empty) when the path cannot be sampled
// or frames is not above 0.
// Eye on the path looking one unit ahead along it.
bool RND2_CamerasAlongPath(const std::vector<EntData*>& path, std::int32_t frames, MovieCameraLists* lists);
// Eye on the path looking at the target; a closed path never repeats its start.
bool RND2_CamerasLookAtPoint(const std::vector<EntData*>& path, std::int32_t frames, const Pt3D& target,
                             MovieCameraLists* lists);
// Eye on one path looking at the point as far along the other; each path is
// sampled by its own step, and the longer list is cut to the shorter.
bool RND2_CamerasTwoPaths(const std::vector<EntData*>& eyePath, const std::vector<EntData*>& referencePath,
                          std::int32_t frames, MovieCameraLists* lists);
// frames + 1 entries of the same camera (the sun moves, the camera stays).
bool RND2_CamerasFixed(const Pt3D& eye, const Pt3D& target, std::int32_t frames, MovieCameraLists* lists);

// Whether the lists can drive a movie: eye points given, at least as many
// reference points, and up vectors (when given) at least as many.
bool RND2_MovieCamerasUsable(const std::vector<Pt3D>* eye, const std::vector<Pt3D>* reference,
                             const std::vector<Pt3D>* up);
