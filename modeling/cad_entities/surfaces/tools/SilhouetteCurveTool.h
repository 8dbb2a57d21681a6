#pragma once
// The silhouette curve tool: the picked solids and surfaces seen from an eye
// point towards a target point give their outlines as plain curve entities,
// with no record and no links.
#include "math/pt3d.h"

class EntData;

void SilhouetteCurveTool();

// The outlines of every selected entity, in selection order, appended and
// drawn, all in one undo group; the number of curves made. An entity
// without a kernel body gives none; a pass that makes none leaves the undo
// steps as they were.
int MakeSelectedSilhouettes(const Pt3D& eye, const Pt3D& target);
