#pragma once
// The "Trim" tool of the "SolMisc:" palette: a curve or group swept along a
// direction, a plane surface, a kernel surface or a solid shaves a picked
// solid. Arrows on the cutter show the side that is kept and Ctrl turns them
// over; Ctrl on the result the bar holds afterwards turns over the side the
// result keeps. The result is a trim feature (subtype 228) whose rebuild
// does the cut, recorded as one undo step with its target hidden.
#include <cstdint>

#include "math/pt3d.h"

class EntData;
class SolidClass;

inline constexpr std::uint32_t kTrimCutterPrompt = 4599;
inline constexpr std::uint32_t kTrimCutterAgainPrompt = 4600;
inline constexpr std::uint32_t kTrimUndoText = 4601;
inline constexpr std::uint32_t kTrimFlipUndoText = 4606;
inline constexpr std::uint32_t kTrimPointsPrompt = 4607;
inline constexpr std::uint32_t kTrimSweepLabel = 4608;
inline constexpr std::uint32_t kTrimTargetPrompt = 4609;
inline constexpr std::uint32_t kTrimNoDirectionText = 6391;
inline constexpr std::uint32_t kTrimTitle = 6392;

inline constexpr std::uint8_t kTrimSubtype = 228;
inline constexpr std::uint8_t kTrimSweepList = 29;

// Choices of gTrimSweepOption (base/LastToolOptions.h).
inline constexpr std::int16_t kTrimSweepAlongZ = 0;
inline constexpr std::int16_t kTrimSweepAlongView = 1;
inline constexpr std::int16_t kTrimSweepTwoPoints = 2;

// The sweep direction of the running pass.
extern Pt3D gTrimDirection;

// Passes until the tool changes.
void TrimSolidTool();
// One pass: the sweep choice, the cutter, the target. False once the tool
// changed.
bool TrimSolidPass();
// The direction of the choice, not normalised: +Z, the view's target minus
// its eye, or the second of two picked points minus the first (+Z when the
// tool changed during their input). False, with out unchanged, for a
// direction of no length.
bool GetTrimSweepDirection(Pt3D* out, std::int16_t option);
// The remembered choice, or the default for one out of range.
std::int16_t TrimSweepChoice(std::int16_t remembered);
// The arrows on the cutter, turned over while gTrimFlip is set: the marks of
// a curve or of each curve of a group, the normals of a kernel surface
// (which itself stays as it is). Other cutters show none.
void ShowTrimArrows(EntData* cutter, const Pt3D& direction);
// Takes them off again; a kernel surface's direction display goes back to
// shownBefore.
void RemoveTrimArrows(EntData* cutter, bool shownBefore);
// The trim feature of the target by the cutter, regenerated, appended and
// recorded with the target hidden; null (nothing left behind) when its
// rebuild fails or no solid can be made.
SolidClass* TrimSolidBy(EntData* target, EntData* cutter, const Pt3D& direction, std::int16_t flip,
                        const Pt3D& pickPoint);
// Turns over the side a trim feature keeps as one undo step; a rebuild that
// fails takes the step back. False then, or for anything but a trim feature.
bool FlipTrimResult(SolidClass* result);
// The tool's Ctrl hook; always 1.
short TrimFlipHook(short state);
