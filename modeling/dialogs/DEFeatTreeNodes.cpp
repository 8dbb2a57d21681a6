// What a Feature Tree node does when it is selected or right-clicked: the
// node's entity becomes the selection, a feature shows the faces and edges
// it made, and the context menu offers the commands the entity takes.
#include <algorithm>
#include <string>
#include <vector>

#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "base/NotAvailable.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveBlock.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SolidFeature.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidExplorerMark.h"
#include "cad_entities/solids/SolidHistory.h"
#include "dialogs/DEFeatTreeBuild.h"
#include "dialogs/DEFeatTreeCommands.h"
#include "dialogs/DEFeatTreeCtlPg.h"
#include "dialogs/DEFeatTreeInputs.h"
#include "dialogs/EntEditDlg.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "rurarivadev/RenderUtils.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolEventPump.h"
#include "ui/zolTreeControl.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint8_t kSolidHistoryLink = 105, kDEFeatTreeNodesHolePointLink = 124;
constexpr std::uint8_t kDEFeatTreeNodesHistorySubtype = 53, kDEFeatTreeNodesGroupFeatureSubtype = 248,
                       kNoFacesSubtype = 247;
constexpr std::int32_t kMenuBase = 30;

// Empty until SetDesignExplorerHooks fills it, so each use tests the hook it needs first; sketch
// editing and symbol replacement tell the user when theirs is absent.
DesignExplorerHooks gHooks;

void RedrawCurrentView() {
  if (gCurView) gCurView->RedrawInMode(CurrentDisplayMode(), 1, 1, nullptr);
}

void ClearReferences(EntData* entity) {
  if (entity->NumPointRefs > 0) entity->SetPointRefs(0, nullptr, 1);
}

// Clears the flags first and drops the records after the loop, so the list is not changed while it
// is being walked. The top solid of each entity is cleared as well, since highlighting a feature
// puts edge references and the selected flag there. The view is redrawn once at the end, and only
// if such a solid was found.
void ClearTreeSelection() {
  if (!gSelect) return;
  bool topFound = false;
  for (const PickRecord& record : gSelect->SelList()) {
    EntData* entity = record.Entity;
    if (!entity || !entity->Header.Selected) continue;
    ClearReferences(entity);
    entity->Header.Selected = 0;
    EntData* top = FindTopSolid(entity, 0, 0);
    if (!top) continue;
    topFound = true;
    ClearReferences(top);
    top->Header.Selected = 0;
    if (top->IsVisible()) top->Draw(1);
  }
  gSelect->DropUnselected();
  if (topFound) RedrawCurrentView();
}

// Edge ids from the solid's per-edge records, else its body's.
std::vector<int> CollectSolidEdgeIds(EntData* solid) {
  // HighlightFeature compares int3 and int4 with a face id. A record with -1 in both names no face
  // and is skipped; if none is left, the ids come from the body instead.
  std::vector<int> ids;
  if (const std::vector<SolidFeature>* records = solid->FeatureRecords())
    for (const SolidFeature& r : *records)
      if (r.int3 != -1 || r.int4 != -1) ids.push_back(r.featureId);
  if (ids.empty()) GetEntityTopologyIds(solid, 2, ids);
  return ids;
}

std::vector<int> CollectSolidFaceIds(EntData* solid) {
  std::vector<int> ids;
  GetEntityTopologyIds(solid, 1, ids);
  ids.erase(std::remove(ids.begin(), ids.end(), -1), ids.end());
  return ids;
}

bool Matches(const std::vector<int>& ids, int id) {
  // Ids are compared through TopologyIdsMatch and not with ==. NewIds and HighlightFeature both
  // rely on this one test, so they agree on what counts as the same edge or face.
  return std::any_of(ids.begin(), ids.end(), [id](int other) { return TopologyIdsMatch(id, other, false); });
}

// The ids of the feature that its first source, when a solid, does not have.
std::vector<int> NewIds(const std::vector<int>& feature, EntData* source, bool faces) {
  // Without a solid to compare with, everything the feature has counts as new. Otherwise, if the
  // feature has ids 5, 8 and 9 and the source matches 5 and 8, only 9 is kept.
  if (!source || source->Header.Kind != EntKind::kSolid) return feature;
  const std::vector<int> old = faces ? CollectSolidFaceIds(source) : CollectSolidEdgeIds(source);
  std::vector<int> fresh;
  for (int id : feature)
    if (!Matches(old, id)) fresh.push_back(id);
  return fresh;
}

void ShowEdgesOn(EntData* top, const std::vector<std::int32_t>& edges) {
  // The references are set even for an empty list, which replaces earlier ones; the solid is then
  // neither selected nor drawn.
  top->SetPointRefs(static_cast<int>(edges.size()), edges.data(), 5);
  if (edges.empty()) return;
  top->Header.Selected = 1;
  top->Draw(1);
}

// These features are shown by the edges around their face instead of by comparing them with their
// source.
bool IsLocalFaceFeature(std::uint8_t subtype) {
  return subtype == 225 || subtype == 231 || subtype == 234 || subtype == 239 || subtype == 244;
}

EntData* FirstSource(EntData* entity, std::uint8_t kind) {
  EntData* source = nullptr;
  LINK_FindNext(entity, nullptr, 2, kind, &source);
  return source;
}

EntData* ItemEntity(const zolDETreeItem* item) {
  // The cast gives null both for a null item and for an item of another class, so callers can pass
  // a parent item without testing it.
  const auto* node = dynamic_cast<const zolDEObjsTreeItem*>(item);
  return node ? node->Entity() : nullptr;
}

// Curves and polygons: the entities the curve items of the menu take.
bool IsCurveFamily(const EntData* e) {
  return KindHasCurveBlock(e->Header.Kind) || e->Header.Kind == EntKind::kPolygon;
}

void AddText(PopupMenuBuilder& menu, int item, std::uint32_t text) { menu.AddItem(item, LanguageText(text).c_str()); }

// The curve node's items; 1 when the properties and regenerate items follow.
int AddCurveNodeItems(EntData* entity, PopupMenuBuilder& menu, EntData* parent) {
  // With no parent node only replacing is offered. FeatureTreeReplaceInput then receives a null
  // parent and replaces the curve in all objects that use it.
  if (!parent) {
    AddText(menu, 12, 4006);
    menu.AddSeparator();
    return 0;
  }
  if (parent->Header.Kind != EntKind::kKernelSurface) return 1;
  // Subtypes 251 and 13 are the net and the skin, the two surfaces FeatureTreeInsertCurve can
  // insert into.
  if (parent->Header.SubType == 251 || parent->Header.SubType == 13) AddText(menu, 13, 4627);
  AddText(menu, 12, 4006);
  if (const LinkRecord* link = LINK_FindLink(entity, parent, 255)) {
    // Removal is offered only while the surface has another link of the same direction and kind,
    // so its last input cannot be taken this way. FeatureTreeRemoveInput applies the stricter
    // minimum for nets and skins.
    if (LINK_CountMatching(parent, link->direction, link->kind) > 1) AddText(menu, 14, 4628);
  }
  return 1;
}

std::uint32_t SuppressText(EntData* entity) {
  const auto* solid = dynamic_cast<const SolidClass*>(entity);
  return solid && solid->data.rebuildState == 1 ? 4049 : 4050;
}

// Returns 1 when the regenerate item should follow. A group feature can only be suppressed. A
// feature that is not its own root also gets items 4 and 6, as does a root of subtype 223 when
// GetSplitPiece finds no first piece; other roots get none of these and return 0.
int AddSolidNodeItems(EntData* entity, PopupMenuBuilder& menu) {
  int result = 0;
  const std::uint8_t subtype = entity->Header.SubType;
  EntData* root = FindRootSolid(entity);
  EntData* firstPiece = nullptr;
  if (subtype == kDEFeatTreeNodesGroupFeatureSubtype) {
    AddText(menu, 3, SuppressText(entity));
    result = 1;
  } else if (root != entity || (root && root->Header.SubType == 223 && !GetSplitPiece(root, 1, &firstPiece, true))) {
    AddText(menu, 3, SuppressText(entity));
    AddText(menu, 4, 4051);
    AddText(menu, 6, 4055);
    result = 1;
  }
  // Subtypes 212 to 215 are the ones that can be moved as holes and take further points.
  if (subtype >= 212 && subtype <= 215) {
    AddText(menu, 5, 4052);
    AddText(menu, 24, 5795);
  } else if (subtype == 237) {
    AddText(menu, 15, 4728);
  }
  return result;
}

constexpr std::uint32_t kCommandNotBuiltText = 6810, kDEFeatTreeNodesExplorerCaption = 1104;

void TellCommandNotAvailable(int item) {
  TellNotAvailable("Feature Tree item " + std::to_string(item), kCommandNotBuiltText, kDEFeatTreeNodesExplorerCaption);
}

}  // namespace

void SetDesignExplorerHooks(const DesignExplorerHooks& hooks) { gHooks = hooks; }
const DesignExplorerHooks& GetDesignExplorerHooks() { return gHooks; }

void ClearFeatureHighlight(std::int16_t redraw) {
  // The marks are cleared in any case; the view is redrawn only if there were some and the caller
  // asks for it. OnNodeSelected passes 0.
  if (ClearSolidExplorerMarks() && redraw) RedrawCurrentView();
}

// Takes one of three ways. A history feature selects the top solid of its source; a local face
// feature shows the edges around its face; any other shows the edges and faces its first source
// does not have. The edges are marked on the top solid, not on the feature, and the last two
// parameters are unused.
void HighlightFeature(EntData* feature, const std::int32_t*, int) {
  if (!feature || !gSelect) return;
  if (feature->Header.SubType == kDEFeatTreeNodesHistorySubtype) {
    EntData* source = FirstSource(feature, kSolidHistoryLink);
    if (!source) return;
    // The history feature gives up its own selection, and the top solid is added in its place.
    feature->Header.Selected = 0;
    gSelect->DropUnselected();
    if (EntData* top = FindTopSolid(source, 0, 0)) {
      gSelect->AddWholeRecord(top, 3, 1, 1);
      top->Draw(1);
    }
    return;
  }
  EntData* top = FindTopSolid(feature, 0, 0);
  if (!top) return;
  if (IsLocalFaceFeature(feature->Header.SubType)) {
    const std::vector<SolidFeature>* own = feature->FeatureRecords();
    // The feature's face is taken from its first record, or is -1 when it has none. The loop below
    // tests for -1, because records also use that value for no face and would otherwise match.
    const std::int32_t face = own && !own->empty() ? own->front().featureId : -1;
    std::vector<std::int32_t> edges;
    if (const std::vector<SolidFeature>* records = top->FeatureRecords())
      for (const SolidFeature& r : *records)
        if (face != -1 && (r.int3 == face || r.int4 == face)) edges.push_back(r.featureId);
    ShowEdgesOn(top, edges);
    return;
  }
  EntData* source = FirstSource(feature, LINK_ALL);
  const std::vector<int> newEdges = NewIds(CollectSolidEdgeIds(feature), source, false);
  std::vector<int> newFaces;
  // Subtypes 247 and 248 show edges only.
  if (feature->Header.SubType != kNoFacesSubtype && feature->Header.SubType != kDEFeatTreeNodesGroupFeatureSubtype)
    newFaces = NewIds(CollectSolidFaceIds(feature), source, true);
  if (!newFaces.empty()) {
    gSelect->DEFeatureFaces.assign(newFaces.begin(), newFaces.end());
    gSelect->FeatureFacesMode = 1;
  }
  // Looks the new edges up among those the top solid has now. An edge that a later feature removed
  // finds no match and is not shown.
  std::vector<std::int32_t> shown;
  for (int id : CollectSolidEdgeIds(top))
    if (Matches(newEdges, id)) shown.push_back(id);
  ShowEdgesOn(top, shown);
}

// Clears the old selection and marks before adding the new entity, or the clearing would remove
// the entity just added. The refresh flag is 0 while this goes on and is set to 1 at the end,
// whatever it was before.
void OnNodeSelected(zolDETreeItem* item, int) {
  if (gSelect) gSelect->FeatureFacesMode = 0;
  // Stays here until mouse tracking reports 0, so the selection changes only once tracking is
  // over.
  while (ToolkitTrackMouse() != 0) {
  }
  if (globals && globals->CurDrawWindow >= 0) Window::SetDrawPort(globals->CurDrawWindow, 0);
  if (globals) globals->FeatureTreeRefresh = 0;
  ClearTreeSelection();
  ClearFeatureHighlight(0);
  EntData* entity = ItemEntity(item);
  if (entity && gSelect) {
    gSelect->AddWholeRecord(entity, 3, 1, 1);
    if (entity->Header.Kind == EntKind::kSolid) {
      // A group feature is selected but not highlighted, as HighlightFeature is left out for
      // subtype 248.
      if (entity->Header.SubType != kDEFeatTreeNodesGroupFeatureSubtype) HighlightFeature(entity, nullptr, 0);
    } else if (entity->Header.Owner == 0 && entity->IsVisible() && (!gLayers || gLayers->IsLayerShown(entity->Header.LayerId))) {
      entity->Draw(1);
    }
  }
  RefreshEntEditDlg(0);
  if (globals) globals->FeatureTreeRefresh = 1;
  // A hole pick still under way is told to stop by way of ToolChanged, since selecting a node
  // changes what it was working on.
  if (gFeatureTreeHolePick) ToolChanged = kHolePickInterrupt;
}

// Builds the menu from the entity's kind, then runs the chosen item. Returns 0 when there is no
// tree or entity and no menu was shown, and 1 otherwise, even if nothing was chosen.
std::int16_t OnNodeContextMenu(zolDETreeItem* item, int x, int y) {
  zolTreeControl* tree = item ? item->GetTreeControl() : nullptr;
  EntData* entity = ItemEntity(item);
  if (!tree || !entity) return 0;
  EntData* parent = ItemEntity(item->parentItem);
  PopupMenuBuilder menu;
  menu.Begin(kMenuBase);
  AddText(menu, 20, 4178);
  AddText(menu, 1, 4675);
  AddText(menu, 7, 1731);
  if (entity->Header.Kind == EntKind::kPoint) {
    EntData* dependant = nullptr;
    // Asks for a dependant over the hole link, so points that place no hole do not get the hole
    // commands.
    LINK_FindNext(entity, nullptr, 1, kDEFeatTreeNodesHolePointLink, &dependant);
    if (dependant) {
      if (LINK_CountMatching(dependant, 1, kDEFeatTreeNodesHolePointLink) +
              LINK_CountMatching(dependant, 2, kDEFeatTreeNodesHolePointLink) >
          0)
        AddText(menu, 25, 5796);
      AddText(menu, 26, 5797);
    }
  }
  // Holds whether item 9, regenerate, is added at the end. It stays 1 for kinds that do not change
  // it; solids and curves with dependants let their helper decide, and kernel surfaces set it to
  // 0.
  int result = 1;
  if (IsCurveFamily(entity)) {
    if (LINK_CountMatching(entity, 1, LINK_ALL) > 0) {
      menu.AddSeparator();
      result = AddCurveNodeItems(entity, menu, parent);
    }
  } else if (entity->Header.Kind == EntKind::kSolid) {
    menu.AddSeparator();
    result = AddSolidNodeItems(entity, menu);
  } else if (entity->Header.Kind == EntKind::kKernelSurface) {
    menu.AddSeparator();
    const std::uint8_t s = entity->Header.SubType;
    // The surfaces whose whole set of inputs can be replaced or extended; the others get no items
    // of their own.
    if (s == 11 || s == 14 || s == 28 || s == 36 || s == 250) {
      AddText(menu, 23, 5892);
      AddText(menu, 22, 4627);
      menu.AddSeparator();
    }
    result = 0;
  } else if (entity->Header.Kind == EntKind::kRenderProps) {
    menu.AddSeparator();
    AddText(menu, 6, 4053);
    AddText(menu, 18, 4617);
    AddText(menu, 19, 4727);
  } else if (entity->Header.Kind == EntKind::kAuxView) {
    menu.AddSeparator();
    AddText(menu, 6, 4054);
  }
  if (result == 1) {
    menu.AddSeparator();
    AddText(menu, 9, 4062);
  }
  // The numbers given to AddText come back here, so a new item needs both an AddText call and a
  // case; without the case it ends in the not-available message. Zero means nothing was chosen.
  // Item 6 carries different texts for solids, materials and auxiliary views but runs the same
  // deletion.
  const int chosen = menu.TrackOverControl(tree, x, y, 0, nullptr);
  switch (chosen) {
    case 0:
      break;
    case 1:
      tree->BeginInPlaceEdit(0);
      break;
    case 20:
      if (zolDEObjectsCtlPgC* page = FeatureTreePage()) page->DoTree(0);
      break;
    case 3:
      FeatureTreeSuppress(entity);
      break;
    case 4:
      FeatureTreeReorder(entity);
      break;
    case 5:
      FeatureTreeMoveHole(entity, FindTopSolid(entity, 0, 0));
      break;
    case 6:
      // Nothing after this case reads the entity, which the command may have deleted. Keep it so
      // when adding code below the switch.
      if (FeatureTreeDelete(entity)) RefreshEntEditDlg(0);
      break;
    case 7:
      FeatureTreeProperties(entity);
      break;
    case 9:
      FeatureTreeRegenerate(entity);
      break;
    case 12:
      FeatureTreeReplaceInput(entity, parent);
      break;
    case 13:
      FeatureTreeInsertCurve(entity);
      break;
    case 14:
      FeatureTreeRemoveInput(entity, parent);
      break;
    case 22:
      FeatureTreeAddInputs(entity);
      break;
    case 23:
      FeatureTreeReplaceInputs(entity);
      break;
    case 24:
      FeatureTreeAddHolePoints(entity);
      break;
    case 25:
      FeatureTreeDetachHolePoint(entity);
      break;
    case 26:
      FeatureTreeMoveHolePoint(entity);
      break;
    case 15:
      if (gHooks.editSketch)
        gHooks.editSketch(entity);
      else
        TellCommandNotAvailable(chosen);
      break;
    case 18:
      RENU_AddEntityMaterialToLib(entity);
      break;
    case 19:
      if (entity->Header.Kind != EntKind::kRenderProps)
        AssertFailed("It is not material", __FILE__, __LINE__);
      else if (RENU_EditEntityMaterial(entity)) {
        // The icon is worked out again because editing can change what it depends on, for example
        // from 6138 to 6147 once a material of the whole entity counts as edited.
        const std::uint32_t icon = FeatureTreeNodeIcon(entity);
        item->SetIcons(icon, icon);
      }
      break;
    default:
      TellCommandNotAvailable(chosen);
      break;
  }
  // Runs after each choice and also when the menu was closed without one.
  if (gHooks.selectMainTool) gHooks.selectMainTool();
  return 1;
}
