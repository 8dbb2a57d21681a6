#pragma once
// The Remove, Replace and Match tools of the "SolLocal:" palette. They take
// no values. Remove deletes picked faces of a solid, the neighbouring faces
// grown over the gap (subtype 233). Replace (243) and Match (225) take one
// face of a solid and a target face of a kernel surface or solid and give
// the first face the target's geometry. Each feature is drawn once built;
// none is bound to the data-entry bar.
#include <cstdint>

class EntData;

inline constexpr std::uint32_t kRemoveFacesPrompt = 1240;
inline constexpr std::uint32_t kReplaceFacePrompt = 1242;
inline constexpr std::uint32_t kMatchFacePrompt = 2044;
inline constexpr std::uint32_t kMatchTargetPrompt = 2045;
inline constexpr std::uint32_t kReplaceTargetPrompt = 1241;
inline constexpr std::uint32_t kRemoveUndoText = 1169;
inline constexpr std::uint32_t kReplaceUndoText = 1170;
inline constexpr std::uint32_t kMatchUndoText = 3065;

inline constexpr std::uint8_t kRemoveSubtype = 233;
inline constexpr std::uint8_t kReplaceSubtype = 243;
inline constexpr std::uint8_t kMatchSubtype = 225;

// The tools: passes until the tool changes (Replace and Match also end when
// no feature can be made).
void RemoveFacesTool();
void ReplaceFaceTool();
void MatchFaceTool();
// One pass each: 1 a feature was made, 0 it could not be built, -1 nothing
// was made (nothing picked, or the tool changed), -2 no feature could be
// allocated.
short RemoveFacesPass();
short ReplaceFacePass();
short MatchFacePass();

// One face of a kernel surface or a solid, prompted for matching (mode 1)
// or replacing (any other); false leaves the outputs as they were.
bool PickTargetFace(EntData*& entity, std::int32_t& faceId, short mode);
