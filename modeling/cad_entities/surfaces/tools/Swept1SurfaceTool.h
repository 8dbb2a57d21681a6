#pragma once
// The "Swept1" surface tool: the selected profiles (or those picked)
// swept along a dragged vector, one surface per pass. The vector and its
// length stand in the bar; typed values, once confirmed, go into all the
// surfaces of the current run, or, while a profile picked waits for its
// vector's points, sweep it along the values typed.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

void Swept1SurfaceTool();
// The vector and its length into the remembered values and the bar's four
// fields, the length the current one.
void SetSwept1BarFields(const Pt3D& vector);
// The surface of the selected profiles along the vector between the
// points, in one undo step; it becomes the run's surface.
void BuildSwept1Surface(const Pt3D& start, const Pt3D& end);
// x, y, z and the length: whole numbers only. Confirmed (code 0), a typed
// length keeps the direction, a typed component takes the new vector's
// length; a zero vector or length changes only the remembered values.
void Swept1ValueHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t edited,
                        std::int16_t code);
