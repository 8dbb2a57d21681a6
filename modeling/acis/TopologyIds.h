#pragma once
// Persistent ids of the faces and edges of bound bodies (and of a bare point
// or vertex): set, assigned, repaired after splits, transferred to
// replacement bodies and looked up.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;

constexpr std::int16_t kIdFaces = 1;
constexpr std::int16_t kIdEdges = 2;
constexpr std::int16_t kIdFacesAndEdges = 3;

// Transfer modes: fill the ids the new body lacks, or copy by position.
constexpr std::int16_t kTransferFillMissing = 1;
constexpr std::int16_t kTransferByPosition = 3;

int GetTopologyId(const kern::Ref& item);
// With -1 an item keeps its id or draws a fresh one. Answers the item's id
// afterwards, -1 when the item is null or the id could not be set.
int SetTopologyId(const kern::Ref& item, int id);

// Ids for every face and edge (or, without either, for the body's vertices);
// renumber replaces existing ids. 0 for a null body.
short AssignEntityIds(kern::Body* body, std::int16_t renumber);
// Later holders of an id that occurs twice get derived ids, edges and faces
// apart.
void RepairEntityIds(kern::Body* body);
// Raises the counter above every id of the entity's body; answers the next id.
int RaiseIdCounterForEntity(EntData* entity);
void TransferEntityIds(kern::Body* oldBody, kern::Body* newBody, std::int16_t mode);
void TransferDocumentEntityIds(EntData* oldEntity, EntData* newEntity, std::int16_t mode);

int TopologyIdBase(int id);
bool TopologyIdsMatch(int a, int b, bool derivedToo);

// Null references when nothing matches.
kern::Ref FindFaceById(kern::Body* body, int id, bool derivedToo);
kern::Ref FindEdgeById(kern::Body* body, int id, bool derivedToo);
short FindEntityEdgeById(EntData* entity, int id);
kern::Ref FindVertexByIndex(kern::Body* body, int position);
bool EntityHasTopologyId(EntData* entity, int id, bool derivedToo, std::int16_t kind);

// Appends the ids (-1 included) of faces (kind 1) or edges (kind 2) in kernel order.
void CollectTopologyIds(kern::Body* body, std::int16_t kind, std::vector<int>& ids);
void GetEntityTopologyIds(EntData* entity, std::int16_t kind, std::vector<int>& ids);
void ApplyTopologyIds(kern::Body* body, std::int16_t kind, const std::vector<int>& ids);
void ApplyEntityTopologyIds(EntData* entity, std::int16_t kind, const std::vector<int>& ids);

void RemoveFaceIds(kern::Body* body);
void RemoveTopologyIds(kern::Body* body);
