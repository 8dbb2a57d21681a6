#pragma once
// The Design Explorer's pages and the Feature Tree: the page base, the
// Feature Tree page with its tree control, the tree items that stand for
// entities, the node records that tie several nodes of one entity together,
// and the refresh protocol through which the rest of the program rebuilds
// the tree.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ui/zolCtlPage.h"
#include "ui/zolIter.h"
#include "ui/zolTree.h"

class EntData;
struct Pt3D;
class zolTreeControl;

class zolDesignExplCtlPg : public zolCtlPage {
 public:
  zolDesignExplCtlPg(zolDialog* dialog, std::int32_t id, const char* name) : zolCtlPage(dialog, id, name, 0) {}
  // Called each time the explorer is shown; nonzero when the page is current.
  virtual std::int16_t Manage() { return GetActive(); }
  // The page's controls placed on the tab's display area.
  virtual void Layout(const zolRect& /*area*/) {}
};

class zolDETreeItem : public zolTreeItem {
 public:
  using SelectFn = void (*)(zolDETreeItem* item, int unused);
  using ContextFn = std::int16_t (*)(zolDETreeItem* item, int x, int y);

  explicit zolDETreeItem(const char* text = nullptr, std::uint32_t data = 0, std::uint32_t icon = 0)
      : zolTreeItem(text, data, icon, icon) {}

  zolTreeControl* GetTreeControl() const;
  zolDialog* GetDialog() const;

  SelectFn selectCallback = nullptr;
  ContextFn contextCallback = nullptr;
  zolDETreeItem* parentItem = nullptr;
  std::uint8_t childrenBuilt = 0;
};

// A node of the Feature Tree; its data is the id of the entity it stands
// for (0 for a group node).
class zolDEObjsTreeItem : public zolDETreeItem {
 public:
  // The picture of an object whose kind has none of its own.
  static constexpr std::uint32_t kObjectIcon = 6129;
  explicit zolDEObjsTreeItem(EntData* entity, const char* text = nullptr, std::uint32_t icon = kObjectIcon);

  // The entity, when it is still in the current list.
  EntData* Entity() const;

  std::int16_t OnDoubleClick(std::uint32_t& flags, const zolPoint& point, const zolRect& region) override;
  std::int16_t OnContextClick(std::uint32_t& flags, int x, int y) override;
  void OnExpanding() override;
  void OnSelectChange() override;
  void SetText(const char* text) override;
  const char* GetDisplayText() const override;
  std::int16_t ClickStartsEdit(const zolRect&) override { return 1; }
  static constexpr int kNameSize = 64;
  int GetEditLimit() const override { return kNameSize; }
  std::int16_t Rename(const char* text) override;

 private:
  mutable char name_[kNameSize] = {};
};

class zolDEObjectsCtlPgC : public zolDesignExplCtlPg {
 public:
  static constexpr std::int32_t kPageId = 1, kTreeId = 65537;
  explicit zolDEObjectsCtlPgC(zolDialog* dialog);
  ~zolDEObjectsCtlPgC() override;

  void Activate(std::int16_t show, std::int16_t focus) override;
  std::int16_t Manage() override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Layout(const zolRect& area) override;

  // 0 full rebuild, 1 the state marks only, 2 empty; nothing without a tree
  // control.
  void DoTree(std::int16_t mode);
  zolTreeControl* Tree() const { return tree_; }
  std::int16_t NeedsRebuild() const { return needsRebuild_; }
  void SetNeedsRebuild() { needsRebuild_ = 1; }

  // Adds a node under the parent item (null: the root), records it and gives
  // it the entity callbacks.
  zolDEObjsTreeItem* AddNode(EntData* entity, zolDETreeItem* parent, const char* text = nullptr,
                             std::uint32_t icon = zolDEObjsTreeItem::kObjectIcon);

  struct NodeRecord {
    std::int32_t entityId;
    zolDEObjsTreeItem* item;
  };
  const std::vector<NodeRecord>& Nodes() const { return nodes_; }

 private:
  zolTreeControl* tree_ = nullptr;
  std::int16_t needsRebuild_ = 1;
  std::vector<NodeRecord> nodes_;
};

// Visits every item of a tree control and keeps the expansion state in the
// entities: mode -1 clears, 1 saves (after a clear pass), 0 restores.
class DEOSaveRestoreTreeIter : public zolIter {
 public:
  DEOSaveRestoreTreeIter(std::int32_t mode, zolTreeControl* tree) : mode_(mode), tree_(tree) {}
  void Run();
  bool Visit(void* item, void* context) override;

 private:
  std::int32_t mode_;
  zolTreeControl* tree_;
  // The live entities of the current list by id, gathered once per run.
  std::unordered_map<std::int32_t, EntData*> entities_;
};

// The Feature Tree page while one exists.
zolDEObjectsCtlPgC* FeatureTreePage();

// The one road by which the tree is rebuilt: 0 full rebuild, 1 the state
// marks, 2 empty.
void FeatureTreeRefresh(std::int16_t mode);
// The notification after changes: the refresh with the selected groups'
// members left out, and the feature highlight cleared.
void RebuildFeatureTree(short mode);
// Told of every rebuild notification (scripted runs and tests count them).
using FeatureTreeRebuildFn = void (*)(short mode);
void SetFeatureTreeRebuildHook(FeatureTreeRebuildFn hook);
// Clears the explorer's highlight of every solid; with redraw redraws the
// view when one was set.
void ClearFeatureHighlight(std::int16_t redraw);
// The state marks of the recorded nodes recomputed from their entities.
void FeatureTreeUpdateStates();

// What the tree holds: the selected objects with their history, unless a
// builder is installed here (tests fill the tree with their own nodes).
using FeatureTreeBuildFn = void (*)(zolDEObjectsCtlPgC* page);
void SetFeatureTreeBuilder(FeatureTreeBuildFn build);
void FeatureTreeBuild(zolDEObjectsCtlPgC* page);

// The node callbacks.
void OnNodeSelected(zolDETreeItem* item, int unused);
std::int16_t OnNodeContextMenu(zolDETreeItem* item, int x, int y);
// Selects the feature's solid and shows the faces and edges it made.
void HighlightFeature(EntData* feature, const std::int32_t* faceIds, int count);

// Shell services the explorer calls (the main tool, dimension variables);
// nothing until the shell installs them.
struct DesignExplorerHooks {
  void (*selectMainTool)() = nullptr;
  // Renames the dimension variable the entity stands for, if any.
  void (*renameVariable)(EntData* entity, const char* name) = nullptr;
  // Lays the data-entry bar out again after the tree's commands.
  void (*layoutDataEntryBar)() = nullptr;
  // Lets the user pick, in the drawing window, the state a feature is to
  // follow; null when the pick was cancelled.
  EntData* (*pickChainTarget)(EntData* feature) = nullptr;
  // Lets the user pick the hole's new position on a face of the solid, with
  // the position's fields on the data-entry bar: 1 picked (the point, face
  // and parameters set), 2 typed (the point set), 0 cancelled.
  short (*pickHolePosition)(EntData* hole, EntData* solid, Pt3D* point, int* faceId, double* u, double* v) = nullptr;
  // Replaces a member of the symbol by copies of the selected entities; the
  // number of members added.
  int (*replaceSymbolMember)(EntData* member, EntData* symbol) = nullptr;
  // Edits the sketch of the solid in the sketch mode; false when it has none.
  bool (*editSketch)(EntData* solid) = nullptr;
};
void SetDesignExplorerHooks(const DesignExplorerHooks& hooks);
const DesignExplorerHooks& GetDesignExplorerHooks();
