#pragma once
// Bounding boxes of the current entity list and of lists of entities, the
// application's model bounds, and the refresh of screen extents after the
// view changed. An empty box keeps its minimum at 1e12.
#include <cstdint>

#include "math/pt3d.h"

class EntData;
class zolList;

void GetEntityListExtents(short mode, double* minX, double* minY, double* minZ, double* maxX, double* maxY,
                          double* maxZ, short exclude);
void GetListExtents(zolList* list, short mode, double* minX, double* minY, double* minZ, double* maxX,
                    double* maxY, double* maxZ);
short GetShownExtents(short mode, Pt3D* centre, Pt3D* min, Pt3D* max);
void GrowModelBounds(const EntData* entity);
void GetReferenceExtents(EntData* entity, Pt3D* min, Pt3D* max);
void RefreshScreenExtents(short force);
void SetViewChanged(std::uint8_t changed);
void ClampAllDefiningPoints(short);
