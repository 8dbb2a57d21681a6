#pragma once
// The lip tool: the user picks the curves of a cross-section, its reference
// point and edges of a solid; a lip solid (subtype 206) runs the section
// along the edges and adds it to the solid (a lip) or cuts it out (a
// groove), chosen by two buttons of the status line. A point entity marks
// the reference point.
#include <cstdint>
#include <span>
#include <vector>

#include "math/pt3d.h"

class EntData;
class SolidClass;
struct PickRecord;

inline constexpr std::uint32_t kGrooveButtonText = 4757;
inline constexpr std::uint32_t kLipButtonText = 4758;
inline constexpr double kGrooveButtonPicture = 325;
inline constexpr double kLipButtonPicture = 326;
inline constexpr std::uint32_t kLipSectionPrompt = 4751;
inline constexpr std::uint32_t kGrooveSectionPrompt = 4752;
inline constexpr std::uint32_t kLipPointPrompt = 4753;
inline constexpr std::uint32_t kLipEdgesPrompt = 4754;
inline constexpr std::uint32_t kGrooveEdgesPrompt = 4755;
inline constexpr std::uint32_t kLipUndoText = 4756;

// The tool: passes in the remembered mode until the tool changes.
void LipTool();
// The picking loop of one mode (0 groove, 1 lip); returns when the tool or
// the mode changes.
void LipTool_Run(std::int16_t mode);

// The lip on the target from the section curves and the reference point,
// running along the edges (or faces) of the picks; null when it cannot be
// built (nothing stays in the model). One undo group.
SolidClass* LipTool_Create(std::int16_t mode, EntData* target, const std::vector<EntData*>& curves,
                           const Pt3D& point, std::span<const PickRecord> picks);

// The unit tangent of the picked edge nearest the section curves, at its
// point nearest them; (1, 0, 0) when no picked edge is found.
Pt3D LipTool_Direction(EntData* target, const std::vector<EntData*>& curves, const std::vector<std::int32_t>& ids);

// The remembered mode; a value outside 0 and 1 reads as the default, 0.
std::int16_t LipToolMode();
