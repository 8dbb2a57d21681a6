#pragma once
// The local face features: a solid made of its base solid's body with chosen
// faces tapered (231), removed (233), moved (234), offset (239) or replaced
// by another face's plane (225); a move feature may move one edge or vertex
// instead, its faces remade around it and stitched. Each is rebuilt from a fresh copy of the
// base's body; the faces are the ones the feature's records name by id. On
// failure the feature keeps its old body and the failure is reported once
// naming the feature.
#include <cstdint>

class EntData;
class SolidClass;

// Texts of the local face features' own failures.
inline constexpr std::uint32_t kLocalFacesGoneText = 8021;
inline constexpr std::uint32_t kOffsetZeroText = 8022;
inline constexpr std::uint32_t kRemoveLeavesOpenText = 31;
inline constexpr std::uint32_t kMoveElementText = 8024;
inline constexpr std::uint32_t kMoveStitchText = 8029;
inline constexpr std::uint32_t kReplaceFaceGoneText = 8025;
inline constexpr std::uint32_t kReplaceFaceShapeText = 8026;

// What option 3 of a move feature asks to move.
inline constexpr std::int16_t kMoveVertex = 1;
inline constexpr std::int16_t kMoveEdge = 2;
inline constexpr std::int16_t kMoveFaces = 3;

// 1 when the feature got a new body, else 0.
short TaperFeature(EntData* base, SolidClass* solid);
short OffsetFacesFeature(EntData* base, SolidClass* solid);
short RemoveFacesFeature(EntData* base, SolidClass* solid);
short MoveFeature(EntData* base, SolidClass* solid);
// Finds its base and the face giving the plane through its own links.
short ReplaceFaceFeature(EntData* ignored, SolidClass* solid);

// The rebuild entries: the base found through the feature's link.
short RebuildTaperFeature(SolidClass* solid);
short RebuildOffsetFacesFeature(SolidClass* solid);
short RebuildRemoveFacesFeature(SolidClass* solid);
short RebuildMoveFeature(SolidClass* solid);
short RebuildReplaceFaceFeature(SolidClass* solid);
