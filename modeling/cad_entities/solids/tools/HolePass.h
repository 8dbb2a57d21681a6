#pragma once
// What one pass of the hole and boss tools builds once the user has picked:
// a feature cut or added at the placements in turn, a placement that fails
// dropped; and the placements Ctrl adds to the feature made last.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;
class SolidClass;

struct FeaturePass {
  std::uint8_t subtype = 212;   // 212 to 214 the hole forms, 215 the boss
  SolidClass* solid = nullptr;  // the parent
  std::int32_t faceId = -1;     // picked face, -1 none
  std::vector<Pt3D> points;     // the placements in order
  Pt3D direction{0, 0, 0};
  std::int16_t innerEnd = 0, outerEnd = 0;     // holes: end conditions
  std::int32_t innerTarget = 0, outerTarget = 0;  // holes: end faces of condition 3
  std::uint8_t placementMode = 0;  // holes: 1 at point entities, with the start offset
  std::int16_t directionMode = 0;
};

// Fills the feature's values from the tools' settings.
void FillFeatureValues(SolidClass* feature, const FeaturePass& pass);

// Builds the pass's feature: made at the first placement that builds, each
// further placement added in turn, those that fail dropped with their point
// entity. The feature and its point entities make one undo group. The
// feature, or null when no placement built.
SolidClass* BuildFeaturePass(const FeaturePass& pass);

// Writes the settings into the feature (the pass gives what the settings
// do not hold) and, with a new place, moves its first placement there;
// rebuilds it as one undo group named by the text, undone at once when the
// rebuild fails. 1 when it rebuilt.
std::int16_t ApplyFeatureEdit(SolidClass* feature, const FeaturePass& values, std::uint32_t undoText,
                              const Pt3D* newPlace = nullptr);

// The typed place put onto the feature's faces: true with the point when it
// lands on the face the feature sits on.
bool PlaceOnFeatureFace(SolidClass* feature, const Pt3D& typed, Pt3D& placed);

// Adds the point as a placement of the feature made last (put onto its
// solid first, unless placed at point entities), as one undo group. 1 when
// the feature rebuilt with it; 0 and nothing changed otherwise.
std::int16_t AddPlacementToLastHole(const Pt3D& point);
