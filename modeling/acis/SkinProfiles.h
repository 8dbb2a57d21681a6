#pragma once
// Skins through section entities and lofts between faces of two solids,
// given to a feature solid.
#include <vector>

class EntData;

struct SkinRequest {
  bool arcLength = false;
  bool noTwist = false;
  bool align = false;
  bool simplify = false;
  bool optionsForm = false;    // the options form of the skin call
  // Draft angles and tangent magnitudes in force: two flat sections of lines
  // and circles only, the skin leaning out from the first and in to the last.
  bool drafted = false;
  double startDraftDegrees = 0, endDraftDegrees = 0;
  double startMagnitude = 1, endMagnitude = 1;
  bool perpendicularGuides = false;
  int closure = 0;             // 2 closed skin, 4 closed skin made solid, else open
  bool report = false;         // a failure is told to the user
};

// The skin through the sections (every one of them, in order), along the
// guides, capped with the first and last sections and given to the solid.
// 1 when the solid holds the new body; 0 otherwise with the solid's body
// unchanged (reported only when the request says so).
short AcisSkinProfiles(const std::vector<EntData*>& sections, const std::vector<EntData*>& guides,
                       const SkinRequest& request, EntData* solid);

// 1 for composite polygons, groups and sketch solids, and for curves whose
// ends lie within 0.001 of each other.
short IsClosedProfile(EntData* entity);

// The loft from the face with the first id on a copy of the first solid's
// body to the face with the second id on the second's, with the tangent
// magnitudes at the two faces, given to the feature. 1 when built; 0 with
// the feature's body unchanged (missing faces silently, kernel failures
// reported naming the feature).
short AcisLoftFaces(EntData* first, EntData* second, int firstFace, int secondFace, double firstMagnitude,
                    double secondMagnitude, EntData* feature);
