// The Feature Tree's content: every selected object with the objects it was
// made from, solids through the history object of their chain.
#include "dialogs/DEFeatTreeBuild.h"

#include <cstdio>
#include <vector>

#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "dialogs/DEFeatTreeCtlPg.h"

namespace {

// Upper limit on the selected objects taken as roots by FeatureTreeBuildFromSelection.
constexpr int kMostRoots = 1350;
constexpr std::uint32_t kGroupIcon = 296;
constexpr std::uint8_t kChainFlag = 4, kHatchLink = 100;
constexpr std::uint8_t kHistorySubtype = 53, kGroupFeatureSubtype = 248, kSectionHalfSubtype = 205;

bool Live(const EntData* e) { return e && !e->Header.Deleted; }

// Whether the entity stands behind one of the item's ancestors (the item
// itself not counted).
bool IsAncestorEntity(const zolDETreeItem* item, const EntData* entity) {
  // A null item or entity answers false, so a root level call finds no ancestor.
  if (!item || !entity) return false;
  // A parent chain longer than the node table is cut: it cannot be honest.
  int steps = 0;
  for (const zolDETreeItem* up = item->parentItem; up && steps < 100000; up = up->parentItem, ++steps) {
    const auto* node = dynamic_cast<const zolDEObjsTreeItem*>(up);
    // Nodes hold the entity's id, not a pointer to it. Data of 0 means no entity and is passed
    // over.
    if (node && node->GetData() != 0 && static_cast<std::int32_t>(node->GetData()) == entity->Header.EntityId)
      return true;
  }
  return false;
}

bool IsSolid(const EntData* e) { return e && e->Header.Kind == EntKind::kSolid; }

// The history solid of the chain the solid belongs to, made when missing.
EntData* HistoryOf(EntData* solid) {
  // Any state of a chain leads to the same root first, so the states of one chain share one
  // history object. Null when no root is found.
  EntData* root = FindRootSolid(solid);
  return root ? SolidFeatureRebuild(root, 1) : nullptr;
}

// Successors are counted among the dependants too, so that number cannot exceed the dependants.
struct LinkCounts {
  int sources = 0, dependants = 0, successors = 0;
};

// Direction 2 leads to what the entity was made from, direction 1 to what was made from it. Two
// live sources and three live dependants, one of them by a chain link, are shown as "[2/3/1]".
// Links to deleted entities are left out.
LinkCounts CountLinks(const EntData* e) {
  LinkCounts counts;
  for (const LinkRecord* r = e->Links; r; r = r->next) {
    if (!Live(r->other)) continue;
    if (r->direction == 2) ++counts.sources;
    if (r->direction == 1) {
      ++counts.dependants;
      if (r->flag == kChainFlag) ++counts.successors;
    }
  }
  return counts;
}

// Collects the matches before a node is added, so the callers do not walk the link list while the
// tree building may be making history objects.
std::vector<EntData*> Dependants(EntData* e, std::uint8_t kind) {
  std::vector<EntData*> found;
  for (const LinkRecord* r = e->Links; r; r = r->next)
    if (r->direction == 1 && r->kind == kind && Live(r->other)) found.push_back(r->other);
  return found;
}

zolDETreeItem* AddGroupNode(zolDETreeItem* parent, const char* what, int members) {
  zolDEObjectsCtlPgC* page = FeatureTreePage();
  if (!page || !parent) return nullptr;
  zolDEObjsTreeItem* group = page->AddNode(nullptr, parent, "Links", kGroupIcon);
  if (!group) return nullptr;
  char prefix[48];
  // Three members under "Render" give ">>>> [+3] Render ". A longer text is cut to fit the buffer.
  std::snprintf(prefix, sizeof prefix, ">>>> [+%d] %s ", members, what);
  group->SetPrefix(prefix);
  return group;
}

// The kinds for which FeatureTreeAddNode also looks for render properties and decals.
bool RendersItsLooks(int kind) {
  return kind == EntKind::kSurface || kind == EntKind::kMesh || kind == EntKind::kSolid ||
         kind == EntKind::kKernelSurface || kind == EntKind::kGroup || kind == EntKind::kLight ||
         kind == EntKind::kRenderDecal;
}

void AddSolidRoot(EntData* solid) {
  EntData* top = FindTopSolid(solid, 0, 1);
  EntData* history = HistoryOf(solid);
  if (!top || !history) return;
  // With no parent, the context becomes the root node and the entity goes below it, so the history
  // ends up on top and the chain's top state under it.
  zolDETreeItem* root = FeatureTreeAddHistory(top, nullptr, history, 1);
  if (!root) return;
  // The top state's node sits right under the history node.
  if (zolTree* children = root->ChildTree())
    if (zolTreeItem* topNode = children->FindItemByData(static_cast<std::uint32_t>(top->Header.EntityId), false,
                                                        true, false))
      topNode->SetExpanded(true, false);
}

void AddRoot(EntData* entity) {
  if (!FeatureTreePage()) return;
  if (IsSolid(entity)) {
    // A solid without a top state gets no node at all.
    if (FindTopSolid(entity, 0, 1)) AddSolidRoot(entity);
    return;
  }
  FeatureTreeAddHistory(entity, nullptr, nullptr, 1);
}

// A solid source is shown through the history object of its chain; its own
// node under that history is joined to the history by a connector line.
bool AddSourceThroughHistory(EntData* source, zolDETreeItem* node, EntData* entity, std::uint8_t mode) {
  // False tells AddSources to add the source directly; true means it was dealt with here. Group
  // features and section halves take the direct way.
  if (!IsSolid(source) || source->Header.SubType == kGroupFeatureSubtype ||
      source->Header.SubType == kSectionHalfSubtype)
    return false;
  EntData* history = HistoryOf(source);
  // When the chain's history already stands above this node, going through it again would repeat
  // the same branch.
  if (!history || IsAncestorEntity(node, history)) return false;
  zolDETreeItem* historyNode = FeatureTreeAddHistory(history, node, entity, mode);
  // No new node came back: either insertion failed or the parent itself was returned. There is
  // nothing to join, but the source still counts as handled.
  if (!historyNode || historyNode == node) return true;
  zolTreeItem* sourceNode =
      historyNode->FindItemByData(static_cast<std::uint32_t>(source->Header.EntityId), true, true, false);
  // The connector is set just when the source sits directly under its history, since the flag
  // draws to the parent.
  if (sourceNode && sourceNode->GetParentItem() == historyNode) {
    sourceNode->SetFlags(kTreeParentConnector);
    historyNode->SetFlags(kTreeNoLineWhenExpanded);
  }
  return true;
}

void AddSources(EntData* entity, zolDETreeItem* parent, zolDETreeItem* node, std::uint8_t mode) {
  // Chain sources go under the parent, beside this entity, and other sources go under its own
  // node. For C made from B made from A, the history node lists C, B, A as siblings instead of
  // nesting them.
  std::vector<EntData*> chain, others;
  for (const LinkRecord* r = entity->Links; r; r = r->next) {
    if (r->direction != 2) continue;
    (r->flag == kChainFlag ? chain : others).push_back(r->other);
  }
  // Earlier states of a chain are siblings of the later ones: one flat list
  // under the history node, the latest first.
  for (EntData* source : chain)
    if (Live(source)) FeatureTreeAddHistory(source, parent, entity, mode);
  // Walked backwards, so the source of the last link comes first.
  for (auto it = others.rbegin(); it != others.rend(); ++it) {
    EntData* source = *it;
    if (!Live(source)) continue;
    // In mode 0 a source that is also an ancestor is left out. In other modes
    // FeatureTreeAddHistory still inserts it, but stops there without expanding it.
    if (mode == 0 && IsAncestorEntity(node, source)) continue;
    if (AddSourceThroughHistory(source, node, entity, mode)) continue;
    FeatureTreeAddHistory(source, node, entity, mode);
  }
}

}  // namespace

zolDEObjsTreeItem* FeatureTreeAddNode(EntData* entity, zolDETreeItem* parent, const char* prefix) {
  zolDEObjectsCtlPgC* page = FeatureTreePage();
  if (!page || !entity) return nullptr;
  // The label is asked of the entity each time it is drawn: a solid's name
  // walks its chain, so it is not asked here as well.
  zolDEObjsTreeItem* node = page->AddNode(entity, parent, nullptr, FeatureTreeNodeIcon(entity));
  if (!node) return nullptr;
  if (prefix) node->SetPrefix(prefix);
  FeatureTreeNodeState(entity, node);
  node->SetExpanded(true, false);
  const LinkCounts counts = CountLinks(entity);
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, " [%d/%d/%d]", counts.sources, counts.dependants, counts.successors);
  node->SetSuffix(suffix);
  // The members of the render group are added through this same function, so a decal can carry a
  // render group of its own.
  if (RendersItsLooks(entity->Header.Kind)) FeatureTreeAddRenderGroup(entity, node);
  return node;
}

// Inserts the entity, then works back through its sources by mutual recursion with AddSources. The
// context is the entity from which this one was reached; at the root it becomes the top node when
// it differs from the entity.
zolDETreeItem* FeatureTreeAddHistory(EntData* entity, zolDETreeItem* parent, EntData* context, std::uint8_t mode) {
  if (!entity) return parent;
  zolDETreeItem* node = parent;
  bool addSelf = true, recurse = true;
  if (!parent) {
    EntData* first = context && context != entity ? context : entity;
    parent = node = FeatureTreeAddNode(first, nullptr, nullptr);
    if (!node) return nullptr;
    // The root node already is the entity, so it is not inserted a second time below itself.
    if (first == entity) addSelf = false;
  }
  // A solid reached from a group is shown through its chain's history, which then adds the solid's
  // states itself.
  if (addSelf && context && context->Header.Kind == EntKind::kGroup && IsSolid(entity)) {
    if (EntData* history = HistoryOf(entity)) {
      FeatureTreeAddHistory(history, node, entity, mode);
      addSelf = recurse = false;
    }
  }
  if (addSelf) {
    node = FeatureTreeAddNode(entity, parent, nullptr);
    if (!node) return nullptr;
  }
  // Tested after the insertion: a repeated entity is visible once more but is not expanded, which
  // ends cycles among the links.
  if (IsAncestorEntity(parent, entity)) return parent;
  if (IsSolid(entity) && entity->Header.SubType == kGroupFeatureSubtype) recurse = false;
  if (!recurse) return node;
  // A history object has no construction of its own to show. The walk goes on from the top state
  // of the solid that owns it, and the earlier states follow as siblings.
  if (IsSolid(entity) && entity->Header.SubType == kHistorySubtype) {
    EntData* owner = nullptr;
    LINK_FindNext(entity, nullptr, 2, LINK_SOLID_HISTORY, &owner);
    if (!owner) return node;
    if (!IsSolid(owner)) AssertFailed("pCur->IsType() == ZOL_SOLID", "modeling/dialogs/DEFeatTreeCtlPg", __LINE__);
    EntData* top = IsSolid(owner) ? FindTopSolid(owner, 0, 1) : owner;
    if (top) FeatureTreeAddHistory(top, node, entity, mode);
    return node;
  }
  if (node) AddSources(entity, parent, node, mode);
  return node;
}

int FeatureTreeAddRenderGroup(EntData* entity, zolDETreeItem* item) {
  if (!entity) return 0;
  const std::vector<EntData*> props = Dependants(entity, LINK_RENDER_PROPS);
  const std::vector<EntData*> decals = Dependants(entity, LINK_RENDER_DECAL);
  const std::vector<EntData*> tubes =
      entity->Header.Kind == EntKind::kLight ? Dependants(entity, LINK_SOLID_PIPE) : std::vector<EntData*>{};
  const int total = static_cast<int>(props.size() + decals.size() + tubes.size());
  if (total == 0) return 0;
  zolDETreeItem* under = item;
  // A single property set goes straight under the node. One decal or tube is enough for a group.
  if (item && (!decals.empty() || !tubes.empty() || props.size() > 1)) under = AddGroupNode(item, "Render", total);
  if (!under) return 0;
  int added = 0;
  for (const std::vector<EntData*>* members : {&props, &decals, &tubes})
    for (EntData* member : *members)
      if (FeatureTreeAddNode(member, under, " ")) ++added;
  // Counts the nodes made, while FeatureTreeAddOutputGroup answers the number of links found.
  return added;
}

int FeatureTreeAddOutputGroup(EntData* entity, zolDETreeItem* item) {
  if (!entity) return 0;
  const std::vector<EntData*> constraints = Dependants(entity, LINK_CONSTRAINTS);
  const std::vector<EntData*> hatches = Dependants(entity, kHatchLink);
  const std::vector<EntData*> dimensions = Dependants(entity, LINK_DIMENSION);
  const int total = static_cast<int>(constraints.size() + hatches.size() + dimensions.size());
  // Without an item this is a plain count, with nothing added to the tree.
  if (total == 0 || !item) return total;
  zolDETreeItem* group = AddGroupNode(item, "Output", total);
  if (!group) return total;
  for (const std::vector<EntData*>* members : {&constraints, &hatches, &dimensions})
    for (EntData* member : *members) FeatureTreeAddHistory(member, group, entity, 0);
  return total;
}

void FeatureTreeBuildFromSelection() {
  if (!gSelect || gSelect->Count() == 0 || !gEntList) return;
  std::vector<EntData*> roots;
  const std::int32_t wanted = gSelect->Count();
  // The walk follows the entity list and ends once as many roots are found as are selected, or at
  // the limit. Hidden and deleted entities are passed over, so fewer may be found.
  for (EntListElement* el = gEntList->Head(); el && static_cast<std::int32_t>(roots.size()) < wanted &&
                                              static_cast<int>(roots.size()) < kMostRoots;
       el = el->Next()) {
    EntData* e = el->GetEnt();
    if (e && e->Header.Selected && !e->Header.Deleted && e->Header.Shown) roots.push_back(e);
  }
  // Backwards, so the last one in the entity list heads the tree. The flags are tested again just
  // before use.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (!(*it)->Header.Deleted && (*it)->Header.Shown) AddRoot(*it);
}
