#pragma once
// The Cut tool: planes picked first cut every entity picked second. Solids,
// kernel surfaces and meshes get section curves under a hidden plane-cut
// record, curves crossing points under an owner point, so that the results
// follow the plane and the entity. Ctrl during a run puts each plane's
// results on a layer of its own named after the plane.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "cad_entities/core/LayerItem.h"

class ASurfClass;
class EntData;

// Whether this run puts results on section layers; 0 at each run's start.
extern int gCutToSectionLayers;

void SurfaceCutTool();
// The Ctrl-key hook of the run; answers 0.
short SurfaceCutTool_CtrlHook(short state);

// Cuts every entity of the current list with selection mark 2 by the plane.
void CutSelectedWithPlane(EntData* plane);
// A new layer under the parent named after the plane (its axis and offset
// for a plane square to an axis, else its name), made current, its creation
// recorded; with move the plane goes onto it (recorded). -1 without a plane
// or for a parent that does not exist.
std::int16_t CreatePlaneSectionLayer(EntData* plane, LayerId parent, bool move);

// What the tools that keep crossings under hidden records share: an entity
// appended to the current list with its creation recorded; a new hidden
// record of the construction type and replacement mode linked from every
// input; and the results appended, recorded, linked from the record and
// drawn.
void RecordCreated(EntData* entity);
ASurfClass* NewHiddenRecord(std::uint8_t type, std::uint8_t mode, std::uint8_t kind,
                            std::initializer_list<EntData*> inputs);
void AddRecordResults(ASurfClass* record, const std::vector<EntData*>& results, std::uint8_t kind);
