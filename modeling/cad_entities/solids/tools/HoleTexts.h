#pragma once
// The language texts and pictures of the hole and boss tools.
#include <cstdint>

// Prompts of the hole tools, per hole form: the first face pick, the pick
// after a hole was made in the same run, the same two with the direction
// given by two points, and the placement click.
struct HolePrompts {
  std::uint32_t first, again, firstByPoints, againByPoints, place;
};
inline constexpr HolePrompts kPlainHolePrompts{1219, 5918, 5824, 5908, 1220};
inline constexpr HolePrompts kCounterboreHolePrompts{1227, 5920, 5825, 5910, 1228};
inline constexpr HolePrompts kCountersinkHolePrompts{1223, 5919, 5826, 5909, 1224};
inline constexpr HolePrompts kBossPrompts{1234, 5924, 5827, 5923, 5794};

inline constexpr std::uint32_t kInnerTargetPrompt = 1212;
inline constexpr std::uint32_t kOuterTargetPrompt = 5907;
inline constexpr std::uint32_t kOtherSolidText = 1214;
inline constexpr std::uint32_t kOtherSolidTitle = 1215;
inline constexpr std::uint32_t kOffFaceText = 1216;
inline constexpr std::uint32_t kOffFaceTitle = 1217;
inline constexpr std::uint32_t kDepthLabel = 1218;
inline constexpr std::uint32_t kOuterDepthLabel = 5670;
inline constexpr std::uint32_t kTaperLabel = 1030;
inline constexpr std::uint32_t kOffsetLabel = 1551;
inline constexpr std::uint32_t kCountersinkDiameterLabel = 1221;
inline constexpr std::uint32_t kCountersinkAngleLabel = 1222;
inline constexpr std::uint32_t kCounterboreDepthLabel = 1226;
inline constexpr std::uint32_t kCounterboreDiameterLabel = 1225;
inline constexpr std::uint32_t kPlainHoleHelp = 1229;
inline constexpr std::uint32_t kCounterboreHoleHelp = 1230;
inline constexpr std::uint32_t kCountersinkHoleHelp = 1231;
inline constexpr std::uint32_t kInnerEndLabel = 1232;
inline constexpr std::uint32_t kOuterEndLabel = 5858;
inline constexpr std::uint32_t kDirectionLabel = 5853;
inline constexpr std::uint32_t kPlacementLabel = 5896;
inline constexpr std::uint32_t kNewHoleUndo = 1165;
inline constexpr std::uint32_t kEditHoleUndo = 1179;
inline constexpr std::uint32_t kEditCountersinkUndo = 1180;
inline constexpr std::uint32_t kEditCounterboreUndo = 1181;
inline constexpr std::uint32_t kEditBossUndo = 1182;
inline constexpr std::uint32_t kAddHolePlacementUndo = 5917;
inline constexpr std::uint32_t kAddBossPlacementUndo = 5922;
inline constexpr std::uint32_t kBossDirectionPrompt = 3062;
inline constexpr std::uint32_t kHoleDirectionPrompt = 3063;
inline constexpr std::uint32_t kBossDirectionLabel = 3064;
inline constexpr std::uint32_t kHeightLabel = 1139;
inline constexpr std::uint32_t kFootFilletLabel = 1233;
inline constexpr std::uint32_t kPickPointsPrompt = 7994;
inline constexpr std::uint32_t kPickFacePrompt = 1213;
inline constexpr std::uint32_t kNewBossUndo = 1165;
inline constexpr std::uint32_t kOntoSolidText = 4604;
inline constexpr std::uint32_t kOntoSolidTitle = 4605;
inline constexpr std::uint32_t kDiameterLabel = 378;

// Pictures of the three hole forms on the status line.
inline constexpr int kPlainHolePicture = 1071;
inline constexpr int kCounterboreHolePicture = 1070;
inline constexpr int kCountersinkHolePicture = 264;
