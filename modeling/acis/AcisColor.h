#pragma once
// Colours between document entities and kernel bodies, and the conversions
// between Pt3D and the kernel's points.
#include <cstdint>

#include "cad_entities/core/Pen.h"
#include "kernel/Body.h"
#include "kernel/Types.h"
#include "math/pt3d.h"

class EntData;

// A null reference stands for the body itself.
bool GetAcisEntityColor(kern::Body* body, const kern::Ref& item, bool inherit, kern::Rgb& out);
// Bytes are component x 255 truncated; untouched when there is no colour.
bool GetAcisEntityColorBytes(kern::Body* body, const kern::Ref& item, bool inherit, std::uint8_t out[3]);
void SetAcisEntityColor(RGBColor color, kern::Body* body, const kern::Ref& item = {});
// The entity's colour onto the given body, or onto its own bound body.
void CopyEntityColorToBody(EntData* entity, kern::Body* body);
// The kernel colour (inherited up to the body) becomes the entity's colour.
void CopyBodyColorToEntity(kern::Body* body, const kern::Ref& item, EntData* entity);

Pt3D& Pt3DFromPosition(Pt3D& out, const kern::Pt& position);
Pt3D& Pt3DFromXYZ(Pt3D& out, double x, double y, double z);
// Normalised; the zero vector stays zero.
kern::Pt& UnitVectorFromPt3D(kern::Pt& out, const Pt3D& vector);
kern::Pt PositionFromPt3D(const Pt3D& point);
