#pragma once
// The STL export: the visible meshes, solids and kernel surfaces (scope 3:
// the selected ones) written as text or binary STL. Solids and surfaces are
// faceted again with the parameters the user confirms first.
#include <cstdint>
#include <functional>

#include "acis/FacetSettings.h"
#include "base/FileSpec.h"

class EntData;

bool IsStlExportable(EntData* entity, std::int16_t scope);

// Asks the faceting of solids and surfaces, previewing the entity; false
// when the user cancels. The shell installs the mesh parameters dialog;
// without it the display faceting is taken, as no one can be asked.
using MeshParamsAsker = std::function<bool(EntData* preview, FacetSettings& settings)>;
void SetMeshParamsAsker(MeshParamsAsker asker);

// Shows only the exportable entities while asking, then re-facets every
// exportable solid and surface; false when cancelled.
bool AskStlFacetParameters(EntData* entity, std::int16_t scope);

// 1 when the file was written; 0 when cancelled, when there is nothing to
// write (told to the user) or when the file cannot be made (told too). An
// existing file is replaced only by a complete new one.
std::int16_t ExportStlText(FileSpec file, std::int16_t scope);
std::int16_t ExportStlBinary(FileSpec file, std::int16_t scope);
