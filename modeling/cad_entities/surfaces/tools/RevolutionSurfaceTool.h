#pragma once
// The "Revolution" surface tool. Mode 0 turns every selected profile about
// an axis through two points, mode 1 one profile about an axis curve; the
// typed angle goes into each new surface and, once confirmed, into all the
// surfaces of the current run.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

// The sweep angle in degrees, shared by both modes.
extern double gRevolutionAngle;

void RevolutionSurfaceTool();
// One run of the mode until the tool is interrupted or the mode changes.
void RevolveAboutPointsRun();
void RevolveAboutCurveRun();
// The surfaces of the selected profiles about the axis through the points,
// in one undo step; they become the run's surfaces.
void BuildRevolutionsAboutPoints(const Pt3D& axis0, const Pt3D& axis1);
// The angle field: a whole number becomes the angle; confirmed (code 0) it
// is applied to the run's surfaces in one undo step.
void RevolutionAngleHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t edited,
                            std::int16_t code);
