#pragma once
// The walled features: the shell (subtype 230) hollows its base solid out,
// leaving the faces its records open and giving faces their own thickness;
// the thicken (242) gives a sheet a thickness, thickens one face of a solid
// into it or out of it, or offsets the whole solid; the thin wall (241)
// sweeps profile curves into a sheet and thickens it. Each works on copies
// of its inputs and binds a new body only when the whole operation
// succeeded and the body passed the check; on failure the feature keeps the
// body it had, ids carry from the old body to the new one.
#include <cstdint>
#include <functional>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

class EntData;
class SolidClass;

inline constexpr std::uint8_t kShellSubtype = 230;
inline constexpr std::uint8_t kThinWallSubtype = 241;
inline constexpr std::uint8_t kThickenSubtype = 242;
inline constexpr std::uint8_t kShellCoreSubtype = 246;

// Text ids of the walled features' own failures.
inline constexpr std::uint32_t kShellNoBodyText = 7701;
inline constexpr std::uint32_t kShellCheckText = 7702;
inline constexpr std::uint32_t kThickenNoFaceText = 7703;
inline constexpr std::uint32_t kThickenTextSourceText = 7704;
inline constexpr std::uint32_t kThickenSourceKindText = 7705;
inline constexpr std::uint32_t kThinWallWireText = 7706;

// The resolution of the last, tenth-scale attempt.
inline constexpr double kShellScaledResAbs = 0.001;

// One attempt of the shell ladder: the body it made in `out` on success.
using ShellTry = std::function<kern::Outcome(int attempt, kern::BodyPtr& out)>;

// Runs attempts 0, 1 and 2 until one gives a body that passes the check, or
// that passes it once healed. Attempts 1 and 2 run with
// "lop_repair_self_int" 1 and "lop_check_invert" 0, attempt 2 with the
// absolute resolution at kShellScaledResAbs; every setting is back to its
// value on entry afterwards. The user's interrupt ends the ladder. The
// outcome of the attempt that made the body, else that of the first attempt
// (the interrupt's when the user ended the ladder), the checked body in
// `result` on success.
kern::Outcome RunShellLadder(const ShellTry& attempt, kern::BodyPtr& result);

// 1 when the shell's wall thickness and the non-zero thicknesses its face
// records carry are not all the same.
bool ShellHasMixedThickness(SolidClass* solid);

// One try of the uniform shell on a fresh copy of the base's body; attempt 2
// works at a tenth of the size and scales the result back.
kern::Outcome ShellAttempt(EntData* base, SolidClass* solid, int attempt, kern::BodyPtr& out);
// The shell whose faces carry their own thicknesses. A base without a body
// fails.
kern::Outcome ShellSpecific(EntData* base, SolidClass* solid, kern::BodyPtr& out);

// 1 with the new body bound; 0 after one report, also after the user's
// interrupt.
short ShellFeature(EntData* base, SolidClass* solid);
short ThickenFeature(EntData* linked, SolidClass* solid);
short ThinWallFeature(const std::vector<EntData*>& curves, SolidClass* solid);

// The rebuilders of the three subtypes: they find the inputs by the links.
short RebuildShellFeature(SolidClass* solid);
short RebuildThickenFeature(SolidClass* solid);
short RebuildThinWallFeature(SolidClass* solid);
