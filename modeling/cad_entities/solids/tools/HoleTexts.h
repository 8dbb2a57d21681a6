#pragma once
// The language texts and pictures of the hole and boss tools.
#include <cstdint>

// Prompts of the hole tools, per hole form: the first face pick, the pick
// after a hole was made in the same run, the same two with the direction
// given by two points, and the placement click.
struct HolePrompts {
  std::uint32_t first, again, firstByPoints, againByPoints, place;
};
inline constexpr HolePrompts kPlainHolePrompts{7941, 7942, 7943, 7944, 7945};
inline constexpr HolePrompts kCounterboreHolePrompts{7946, 7947, 7948, 7949, 7950};
inline constexpr HolePrompts kCountersinkHolePrompts{7951, 7952, 7953, 7954, 7955};
inline constexpr HolePrompts kBossPrompts{7989, 7990, 7991, 7992, 7993};

inline constexpr std::uint32_t kInnerTargetPrompt = 7956;
inline constexpr std::uint32_t kOuterTargetPrompt = 7957;
inline constexpr std::uint32_t kOtherSolidText = 7958;
inline constexpr std::uint32_t kOtherSolidTitle = 7959;
inline constexpr std::uint32_t kOffFaceText = 7960;
inline constexpr std::uint32_t kOffFaceTitle = 7961;
inline constexpr std::uint32_t kDepthLabel = 7962;
inline constexpr std::uint32_t kOuterDepthLabel = 7963;
inline constexpr std::uint32_t kTaperLabel = 7964;
inline constexpr std::uint32_t kOffsetLabel = 7965;
inline constexpr std::uint32_t kCountersinkDiameterLabel = 7966;
inline constexpr std::uint32_t kCountersinkAngleLabel = 7967;
inline constexpr std::uint32_t kCounterboreDepthLabel = 7968;
inline constexpr std::uint32_t kCounterboreDiameterLabel = 7969;
inline constexpr std::uint32_t kPlainHoleHelp = 7970;
inline constexpr std::uint32_t kCounterboreHoleHelp = 7971;
inline constexpr std::uint32_t kCountersinkHoleHelp = 7972;
inline constexpr std::uint32_t kInnerEndLabel = 7973;
inline constexpr std::uint32_t kOuterEndLabel = 7974;
inline constexpr std::uint32_t kDirectionLabel = 7975;
inline constexpr std::uint32_t kPlacementLabel = 7976;
inline constexpr std::uint32_t kNewHoleUndo = 7977;
inline constexpr std::uint32_t kEditHoleUndo = 7978;
inline constexpr std::uint32_t kEditCountersinkUndo = 7979;
inline constexpr std::uint32_t kEditCounterboreUndo = 7980;
inline constexpr std::uint32_t kEditBossUndo = 7981;
inline constexpr std::uint32_t kAddHolePlacementUndo = 7982;
inline constexpr std::uint32_t kAddBossPlacementUndo = 7983;
inline constexpr std::uint32_t kBossDirectionPrompt = 7984;
inline constexpr std::uint32_t kHoleDirectionPrompt = 7985;
inline constexpr std::uint32_t kBossDirectionLabel = 7986;
inline constexpr std::uint32_t kHeightLabel = 7987;
inline constexpr std::uint32_t kFootFilletLabel = 7988;
inline constexpr std::uint32_t kPickPointsPrompt = 7994;
inline constexpr std::uint32_t kPickFacePrompt = 7995;
inline constexpr std::uint32_t kNewBossUndo = 7996;
inline constexpr std::uint32_t kOntoSolidText = 7997;
inline constexpr std::uint32_t kDiameterLabel = 378;

// Pictures of the three hole forms on the status line.
inline constexpr int kPlainHolePicture = 1071;
inline constexpr int kCounterboreHolePicture = 1070;
inline constexpr int kCountersinkHolePicture = 264;
