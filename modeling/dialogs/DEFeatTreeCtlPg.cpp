#include "dialogs/DEFeatTreeCtlPg.h"
#include "dialogs/DEFeatTreeBuild.h"

#include <cstring>
#include <string>

#include "base/LanguageText.h"
#include "base/TextCopy.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/EntEditDlg.h"
#include "ui/zolEvent.h"
#include "ui/zolDialog.h"
#include "ui/zolEventPump.h"
#include "ui/zolTreeControl.h"

namespace {

constexpr std::uint32_t kFeatureTreeName = 606;
constexpr std::uint32_t kTreeCreationFlags = 0x10000000;

zolDEObjectsCtlPgC* gFeatureTreePage = nullptr;
FeatureTreeBuildFn gBuilder = nullptr;
FeatureTreeRebuildFn gRebuildObserver = nullptr;

EntData* EntityOfId(std::int32_t id) {
  if (id == 0 || !gEntList) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* entity = e->GetEnt(); entity && entity->Header.EntityId == id && !entity->Header.Deleted)
      return entity;
  return nullptr;
}

// The selected groups of the current list, whose members a rebuild leaves
// out and puts back.
std::vector<EntData*> SelectedGroups() {
  std::vector<EntData*> groups;
  if (!gEntList) return groups;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (entity && entity->Header.Kind == EntKind::kGroup && entity->Header.Selected && !entity->Header.Deleted)
      groups.push_back(entity);
  }
  return groups;
}

// Sets or clears the selected byte of the groups' members, deep.
void MarkGroupMembers(const std::vector<EntData*>& groups, std::uint8_t selected) {
  struct Walk {
    static void Members(EntData* group, std::uint8_t value, int depth) {
      auto* g = dynamic_cast<GroupClass*>(group);
      if (!g || depth > 64) return;
      for (EntData* member : g->Members()) {
        if (!member) continue;
        member->Header.Selected = value;
        if (member->Header.Kind == EntKind::kGroup) Members(member, value, depth + 1);
      }
    }
  };
  for (EntData* group : groups) Walk::Members(group, selected, 0);
}


}  // namespace

zolTreeControl* zolDETreeItem::GetTreeControl() const {
  const zolTree* root = GetRootTree();
  return root ? root->Control() : nullptr;
}

zolDialog* zolDETreeItem::GetDialog() const {
  zolTreeControl* control = GetTreeControl();
  return control ? control->GetDialog() : nullptr;
}

zolDEObjsTreeItem::zolDEObjsTreeItem(EntData* entity, const char* text, std::uint32_t icon)
    : zolDETreeItem(text, entity ? static_cast<std::uint32_t>(entity->Header.EntityId) : 0, icon) {}

EntData* zolDEObjsTreeItem::Entity() const { return EntityOfId(static_cast<std::int32_t>(GetData())); }

std::int16_t zolDEObjsTreeItem::OnDoubleClick(std::uint32_t& flags, const zolPoint&, const zolRect&) {
  EntData* entity = Entity();
  if (!entity || !(flags & kHitLabel) || !gSelect) return 0;
  // The dialog opens on the node's entity alone; the selection is given back.
  const std::vector<PickRecord> saved(gSelect->SelList().begin(), gSelect->SelList().end());
  const auto clear = [] {
    for (const PickRecord& r : gSelect->SelList())
      if (r.Entity) r.Entity->Header.Selected = 0;
    gSelect->DropUnselected();
  };
  clear();
  gSelect->AddWholeRecord(entity, 3, 1, 1);
  EntEditDlgCommand(1);
  clear();
  for (const PickRecord& r : saved) gSelect->AddRecord(r, 1, 1);
  while (ToolkitTrackMouse() != 0) {
  }
  return 1;
}

std::int16_t zolDEObjsTreeItem::OnContextClick(std::uint32_t& flags, int x, int y) {
  flags |= kRequestRepaintAll;
  return contextCallback ? contextCallback(this, x, y) : 0;
}

void zolDEObjsTreeItem::OnExpanding() {
  if (childrenBuilt) return;
  childrenBuilt = 1;
  if (!GetChildren()) return;
  if (EntData* entity = Entity()) FeatureTreeAddOutputGroup(entity, this);
}

void zolDEObjsTreeItem::OnSelectChange() {
  if (!IsSelected()) return;
  if (selectCallback) selectCallback(this, 0);
  zolDEObjectsCtlPgC* page = FeatureTreePage();
  zolTreeControl* tree = GetTreeControl();
  if (!page || !tree || GetData() == 0) return;
  for (const auto& node : page->Nodes())
    if (node.item != this && node.entityId == static_cast<std::int32_t>(GetData()) && !node.item->IsSelected())
      tree->SelectItem(node.item, false, nullptr, false);
}

void zolDEObjsTreeItem::SetText(const char* text) {
  EntData* entity = Entity();
  if (!entity || !text) return;
  if (GetDesignExplorerHooks().renameVariable) GetDesignExplorerHooks().renameVariable(entity, text);
  entity->SetName(text);
}

const char* zolDEObjsTreeItem::GetDisplayText() const {
  EntData* entity = Entity();
  if (!entity) return nullptr;
  const char* name = entity->GetName(name_, sizeof name_);
  return name ? name : name_;
}

std::int16_t zolDEObjsTreeItem::Rename(const char* text) {
  if (!text) return 1;
  const std::string name = CutText(text, kNameSize - 1);
  const char* current = GetText();
  if (current && name == current) return 1;
  SetText(name.c_str());
  if (zolTreeControl* tree = GetTreeControl()) tree->Repaint(1);
  RefreshEntEditDlg(0);
  return 1;
}

zolDEObjectsCtlPgC::zolDEObjectsCtlPgC(zolDialog* dialog)
    : zolDesignExplCtlPg(dialog, kPageId, LanguageText(kFeatureTreeName).c_str()) {
  if (!gFeatureTreePage) gFeatureTreePage = this;
  zolRect area;
  area.Set(5, 5, 750, 250);
  Layout(area);
}

zolDEObjectsCtlPgC::~zolDEObjectsCtlPgC() {
  if (gFeatureTreePage == this) gFeatureTreePage = nullptr;
}

void zolDEObjectsCtlPgC::Activate(std::int16_t show, std::int16_t focus) {
  zolCtlPage::Activate(show, focus);
  if (show && needsRebuild_) FeatureTreeRefresh(0);
}

std::int16_t zolDEObjectsCtlPgC::Manage() {
  const std::int16_t current = zolDesignExplCtlPg::Manage();
  if (current) FeatureTreeRefresh(0);
  return current;
}

void zolDEObjectsCtlPgC::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (controlId != kTreeId || !event) return;
  if (event->reason == MOUSEMOVE && !(event->modifiers & 0x80000000u)) event->handled = 1;
  if (event->reason == MOUSEBTN && (event->modifiers & (kModPrimaryDown | kModSecondaryDown))) event->handled = 1;
}

void zolDEObjectsCtlPgC::Layout(const zolRect& area) {
  if (tree_) {
    tree_->SetRect(area, 1, 0);
    return;
  }
  zolDialog* dialog = GetDialog();
  if (!dialog || !dialog->GetSysObj()) return;
  tree_ = new zolTreeControl(dialog, kTreeId, kTreeCreationFlags, area);
  AddControl(tree_, GetActive());
}

zolDEObjsTreeItem* zolDEObjectsCtlPgC::AddNode(EntData* entity, zolDETreeItem* parent, const char* text,
                                               std::uint32_t icon) {
  auto* item = new zolDEObjsTreeItem(entity, text, icon);
  item->parentItem = parent;
  if (entity) {
    item->selectCallback = OnNodeSelected;
    item->contextCallback = OnNodeContextMenu;
  }
  zolTreeItem* added = parent ? parent->AddChild(item, true) : (tree_ ? tree_->AddItem(item, true) : nullptr);
  if (!added) {
    if (!parent && !tree_) delete item;
    return nullptr;
  }
  if (entity) nodes_.push_back({entity->Header.EntityId, item});
  return item;
}

void zolDEObjectsCtlPgC::DoTree(std::int16_t mode) {
  if (!tree_) return;
  switch (mode) {
    case 0: {
      DEOSaveRestoreTreeIter(1, tree_).Run();
      tree_->DeleteAllItems();
      nodes_.clear();
      FeatureTreeBuild(this);
      DEOSaveRestoreTreeIter(0, tree_).Run();
      needsRebuild_ = 0;
      tree_->Repaint(1);
      break;
    }
    case 1:
      FeatureTreeUpdateStates();
      break;
    case 2:
      tree_->DeleteAllItems();
      nodes_.clear();
      tree_->Repaint(1);
      break;
    default:
      break;
  }
}

void DEOSaveRestoreTreeIter::Run() {
  if (!tree_) return;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* entity = e->GetEnt(); entity && !entity->Header.Deleted)
        entities_.emplace(entity->Header.EntityId, entity);
  if (mode_ == 1) {
    mode_ = -1;
    tree_->GetTree().Walk(*this, nullptr, true, true);
    mode_ = 1;
  }
  tree_->GetTree().Walk(*this, nullptr, true, true);
}

bool DEOSaveRestoreTreeIter::Visit(void* visited, void*) {
  auto* item = static_cast<zolTreeItem*>(visited);
  if (!dynamic_cast<zolDEObjsTreeItem*>(item) || item->GetData() == 0) return true;
  const auto found = entities_.find(static_cast<std::int32_t>(item->GetData()));
  if (found == entities_.end()) return true;
  EntData* entity = found->second;
  if (mode_ == -1) {
    entity->Header.TreeExpanded = 0;
  } else if (mode_ == 1) {
    if (item->IsExpanded()) entity->Header.TreeExpanded = 1;
  } else if (mode_ == 0) {
    item->SetExpanded(entity->Header.TreeExpanded != 0, false);
  }
  return true;
}

zolDEObjectsCtlPgC* FeatureTreePage() { return gFeatureTreePage; }

void FeatureTreeRefresh(std::int16_t mode) {
  if (gSelect) gSelect->FeatureFacesMode = 0;
  zolDEObjectsCtlPgC* page = gFeatureTreePage;
  if (!page) return;
  page->SetNeedsRebuild();
  if (!globals || globals->FeatureTreeRefresh == 0) return;
  if (mode == 2) {
    page->DoTree(2);
    return;
  }
  if (DesignExplorerCommand(-3, 0) != 1) return;
  if (!page->GetActive()) return;
  if (gSelect && gSelect->Count() == 0) gSelect->RebuildFromFlags();
  if (globals->CurDrawWindow == -1) return;
  page->DoTree(mode);
}

void RebuildFeatureTree(short mode) {
  // Off while the Edit Object dialog closes the undo group of its Apply.
  if (globals && !globals->FeatureTreeRebuildEnabled) return;
  const std::vector<EntData*> groups = SelectedGroups();
  MarkGroupMembers(groups, 0);
  FeatureTreeRefresh(mode);
  ClearFeatureHighlight(1);
  MarkGroupMembers(groups, 1);
  if (gRebuildObserver) gRebuildObserver(mode);
}

void SetFeatureTreeRebuildHook(FeatureTreeRebuildFn hook) { gRebuildObserver = hook; }

void FeatureTreeUpdateStates() {
  zolDEObjectsCtlPgC* page = FeatureTreePage();
  if (!page) return;
  for (const auto& node : page->Nodes()) FeatureTreeNodeState(node.item->Entity(), node.item);
  if (page->Tree()) page->Tree()->Repaint(1);
}

void SetFeatureTreeBuilder(FeatureTreeBuildFn build) { gBuilder = build; }

void FeatureTreeBuild(zolDEObjectsCtlPgC* page) {
  if (!page) return;
  if (gBuilder)
    gBuilder(page);
  else
    FeatureTreeBuildFromSelection();
}
