#pragma once
// The codes under which the stored record of a blend on an edge (fillet,
// chamfer, fixed-width or elliptical blend) keeps the ids of the two faces
// that meet at the edge.
constexpr int kFaceId1Code = 7;
constexpr int kFaceId2Code = 8;
