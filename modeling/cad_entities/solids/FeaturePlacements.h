#pragma once
// The entities that place the holes and posts of a feature solid, and the
// direction the feature's axis takes at each of them.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Types.h"
#include "math/pt3d.h"

class EntData;
class SolidClass;

// The centre of a circle entity; installed by the library that knows
// circles. Answers false when the entity is not a circle it can read.
using CircleCentreFn = bool (*)(EntData* entity, Pt3D* centre);
void SetCircleCentreHook(CircleCentreFn fn);

// Where a placement entity puts its feature: a circle its centre, any other
// entity with points its first defining point, else the origin.
Pt3D PlacementLocation(EntData* placement);

// The feature's placement entities in link order: its placement links, then
// the points and circles among its further parent-link sources (source 2 on).
std::vector<EntData*> FeaturePlacements(SolidClass* feature, std::uint8_t parentKind);

// The point of the body's faces nearest p, its face and surface parameters.
bool ProjectOntoFaces(kern::Body& body, const kern::Pt& p, kern::Ref& face, kern::Pt& foot, double& u, double& v);

// The axis at a placement whose face normal (out of the material) is given:
// the normal in direction mode 0, else the stored direction, turned to agree
// with the normal (holes in direction mode 4 of current files: turned away).
kern::Pt FeatureAxis(const SolidClass* feature, const kern::Pt& normal);
