#pragma once
// The unite, subtract and intersect tools of the "SolMisc:" palette. Each
// pass picks the solids, makes a solid of the boolean's subtype linked to
// them as its inputs and lets its rebuild run the boolean; the inputs stay
// in the document, hidden, so that the result stays a live feature. A pass
// ends by itself after one attempt; the palette's dispatcher repeats it.
#include <cstdint>
#include <vector>

class EntData;

inline constexpr std::uint32_t kUnionTargetPrompt = 1145;
inline constexpr std::uint32_t kUnionToolsPrompt = 3053;
inline constexpr std::uint32_t kBooleanKeepQuestion = 1146;
inline constexpr std::uint32_t kUnionTitle = 1147;
inline constexpr std::uint32_t kUnionUndoText = 1148;
inline constexpr std::uint32_t kSubtractTargetPrompt = 1149;
inline constexpr std::uint32_t kSubtractToolsPrompt = 3054;
inline constexpr std::uint32_t kSubtractTitle = 1150;
inline constexpr std::uint32_t kSubtractUndoText = 1151;
inline constexpr std::uint32_t kIntersectPrompt = 1152;
inline constexpr std::uint32_t kIntersectTitle = 1153;
inline constexpr std::uint32_t kIntersectUndoText = 1154;
inline constexpr std::uint32_t kIntersectTwoOnlyText = 5322;

inline constexpr std::uint8_t kUnionSubtype = 200;
inline constexpr std::uint8_t kSubtractSubtype = 201;
inline constexpr std::uint8_t kIntersectSubtype = 202;

// Set while Ctrl was held during the subtract tool's pick of the tools: the
// tools then stay shown and keep their decals.
extern std::int16_t gSubtractKeepTools;
// The last Ctrl press the subtract tool saw (-2 before any).
extern int gSubtractLastCtrlStamp;

void SolidUnionTool();
void SolidSubtractTool();
void SolidIntersectTool();
// A pass's work once its picks are made, the target first (a group target
// stands for its solids). True when the result (the last target's, for a
// subtraction) was kept; a subtraction whose last target fails takes back
// everything it recorded.
bool UnitePicked(const std::vector<EntData*>& picked);
bool SubtractPicked(const std::vector<EntData*>& picked);
// The subtract tool's Ctrl hook; always 1.
short SubtractKeepToolsHook(short state);
