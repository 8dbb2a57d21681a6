#pragma once
// What the Feature Tree shows: each selected object with its construction
// history built from the links between entities, solids as the states of
// their chain under their history object, and the render and output groups
// of the entities attached to a node.
#include <cstdint>

class EntData;
class zolDETreeItem;
class zolDEObjsTreeItem;
class zolTreeItem;

// The whole tree from the current selection (at most 1,350 objects, the last
// selected first) into the Feature Tree page's emptied tree.
void FeatureTreeBuildFromSelection();
// One entity node under the parent (null: at the root) with its picture, state
// mark, link counts and render group; null when it could not be inserted.
zolDEObjsTreeItem* FeatureTreeAddNode(EntData* entity, zolDETreeItem* parent, const char* prefix);
// The entity's node with its history below it; the parent when the entity is
// already the entity of one of the parent's ancestors. Mode 0 also leaves
// out sources that are ancestors of the node.
zolDETreeItem* FeatureTreeAddHistory(EntData* entity, zolDETreeItem* parent, EntData* context, std::uint8_t mode);
// The dimensions, hatches and constraints depending on the entity in a group
// under its node; answers how many there are.
int FeatureTreeAddOutputGroup(EntData* entity, zolDETreeItem* item);
// The render properties and decals of the entity (and a light's tubes), in a
// group when there are several, else straight under the node.
int FeatureTreeAddRenderGroup(EntData* entity, zolDETreeItem* item);

std::uint16_t FeatureTreeNodeIcon(EntData* entity);
// 2 out of date, 3 suppressed, 4 failed, 0 none.
std::int16_t FeatureTreeStateMark(EntData* entity);
void FeatureTreeNodeState(EntData* entity, zolTreeItem* item);
