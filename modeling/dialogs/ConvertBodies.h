#pragma once
// The per-object conversions of Change Type that work on kernel bodies and
// meshes: solids and kernel surfaces into curves, surfaces or meshes;
// meshes into planar surfaces, single-face meshes or a solid; a solid of
// several lumps into solids. Each answers non-zero when the object was
// converted; new objects are added and recorded in the caller's undo group.
#include <cstdint>

#include "acis/FacetSettings.h"

class EntData;
class zolList;

// The refinement of the last body-to-mesh conversion, kept until the
// program ends.
extern FacetSettings gConvertMeshRefinement;
// Whether the remaining bodies of a mesh run reuse it without asking.
extern std::uint8_t gConvertMeshSettingsForAll;

std::int16_t ConvertEntityToCurves(EntData* entity);
std::int16_t BodyToCurveEntities(EntData* entity);
std::int16_t AddConvertedEntities(EntData* source, zolList* list);
std::int16_t ConvertEntityToSurfaces(EntData* entity);
std::int16_t MeshToPlanarSurfaces(EntData* mesh);
std::int16_t BodyToSurfaces(EntData* entity);
std::int16_t ConvertEntityToMesh(EntData* entity, std::int16_t deleteFlag);
std::int16_t ExplodeMesh(EntData* mesh);
std::int16_t BodyToMesh(EntData* entity, std::int16_t deleteFlag);
// Runs the mesh parameters dialog with only the entity shown; on OK the
// refinement takes its values. The dialog's answer.
std::int16_t AskMeshParameters(EntData* entity, FacetSettings* refinement);
// restore 0: only the entity is drawn; 1: every entity is drawn as before.
void IsolateEntityDisplay(std::int16_t restore, EntData* entity);
std::int16_t ConvertEntityToSolids(EntData* entity);

// Puts back the entity's own display facets (solids and kernel surfaces).
void RestoreDisplayFacets(EntData* entity);
