#pragma once
// Constant blend tools 1 and 2 of the Blend loop: edges blended with two
// distances (an elliptical section, each face's edges running head to tail
// so that the first distance stays on one side), whose sides the Ctrl key
// flips once the feature is bound to the data-entry bar; and the blend of
// every edge meeting at the picked corner with one radius.
#include <cstdint>
#include <span>

#include "misc/DataEntryBar.h"

struct PickRecord;
class SolidClass;
class EntData;

// The bar's two fields carry the chamfers' distance words: the texts kept for
// the semi-axes name the ellipsoid's axes.
inline constexpr std::uint32_t kTwoDistanceFirstLabel = 7873;
inline constexpr std::uint32_t kTwoDistanceSecondLabel = 7874;
inline constexpr std::uint32_t kTwoDistancePrompt = 3050;
inline constexpr std::uint32_t kTwoDistanceFlipPrompt = 5281;
inline constexpr std::uint32_t kCornerBlendPrompt = 3104;
inline constexpr std::uint32_t kFlipSidesUndoText = 8837;

// The records of the picked edges (a picked face stands for its edges), in
// ascending id order: each with its two face ids, its reversed flag and
// both tool distances. 1 when an edge was written.
short WriteTwoDistanceBlendRecords(EntData* target, SolidClass* feature, std::span<const PickRecord> picks);
// The two-distance blend of the picks on the first pick's solid. 1 built.
short CreateTwoDistanceBlend(std::span<const PickRecord> picks);
// The blend of the edges at the corner nearest the first pick's point. 1 built.
short CreateCornerBlend(std::span<const PickRecord> picks);

// Swaps the sides of a two-distance blend (value 6 toggled) as one undo
// group; a failed rebuild undoes it. 1 when it rebuilt.
short FlipBlendSides(SolidClass* feature);
// The two distances of the blend (the feature's and each record's) as one
// undo step; where the body cannot take them, the feature is left as it was
// and no step stays. 1 when it rebuilt.
short SetTwoDistances(SolidClass* feature, double first, double second);
// The Ctrl-key hook while a feature is bound: flips the bound, selected
// feature on a tap of Ctrl (pressed and let go with no other key between).
short FlipBlendSidesHook(short state);

void SetTwoDistanceBarFields();
// Whether a blend feature is one of two distances (an elliptical section),
// as the two-distance tool makes it; and the bar's two fields with its
// distances.
bool IsTwoDistanceBlend(const SolidClass& blend);
void ShowTwoDistanceBlendFields(SolidClass* blend);
void SetCornerBlendBarFields();
// Typed values: made non-negative, ignored below 1e-6; stored; unless only
// storing (flag set), the edited feature (gEditedFeature), else the bound
// one, takes them as one undo step.
void TwoDistanceBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t flag);
void CornerBlendBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t flag);

void TwoDistanceBlendTool();
void CornerBlendTool();
