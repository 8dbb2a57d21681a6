/*
 * Builds the context menu as plain data, without showing it or carrying out an action.
 * BuildMenuItems() feeds a Builder in display order: the hovered entry's title, the items of the
 * library type, then the extended ones. The Builder numbers entries as they come, separators
 * included, so adding or moving one shifts the numbers after it. Texts are kept as ids for the
 * caller to look up.
 */
#include "dialogs/RenderLibraryMenu.h"

#include "rurarivadev/zolRenderSpec.h"

namespace renderlib {

namespace {

constexpr std::uint32_t kAssignObjectsText = 5843, kAssignFacesText = 5833, kRemoveMaterialText = 2682,
                        kAssignMaterialText = 3754, kRemoveBackgroundText = 2681, kAssignBackgroundText = 2683,
                        kRemoveForegroundText = 3755, kAssignForegroundText = 3756, kNewText = 5204,
                        kImportText = 5331, kDeleteText = 5834, kUpdatePreviewText = 2684, kUpdateAllText = 4764;

class Builder {
 public:
  void Item(MenuAction action, std::uint32_t text, bool enabled = true) {
    MenuItem item;
    item.number = ++count_;
    item.action = action;
    item.text = text;
    item.enabled = enabled;
    items_.push_back(item);
  }
  void Title(const std::string& label) {
    MenuItem item;
    item.number = ++count_;
    item.label = label;
    items_.push_back(item);
  }
  // Only after an item, and never two in a row.
  void Separator() {
    // With no title or item before it the separator is dropped and takes no number: a background
    // library with nothing hovered but the update of all allowed gives that one item number 1.
    if (items_.empty() || items_.back().separator) return;
    MenuItem item;
    item.number = ++count_;
    item.separator = true;
    items_.push_back(item);
  }
  std::vector<MenuItem> Take() {
    while (!items_.empty() && items_.back().separator) items_.pop_back();
    // Moves the items out, so a Builder serves for one menu only.
    return std::move(items_);
  }

 private:
  int count_ = 0;
  std::vector<MenuItem> items_;
};

}  // namespace

// A hovered system material with nothing selected gives 1 title, 2 separator, 3 assign, 4 new, 5
// import and 6 delete, the last disabled. An unknown type code gets only the title and the
// extended items.
std::vector<MenuItem> BuildMenuItems(const MenuInput& in) {
  Builder menu;
  if (in.hovered) menu.Title(in.hoveredIsNone ? "NONE" : in.hoveredName);
  switch (in.typeCode) {
    case RenderSpecFolder::kMaterials:
      menu.Separator();
      if (in.hovered) {
        std::uint32_t text = in.hoveredIsNone ? kRemoveMaterialText : kAssignMaterialText;
        if (in.nothingSelected)
          text = kAssignObjectsText;
        else if (in.deepSelection && !in.hoveredIsNone)
          text = kAssignFacesText;
        // With nothing selected, or with faces as the target, the item is enabled whatever the
        // selection accepts. The none entry keeps its remove text in a deep selection and so still
        // depends on selectionAccepts.
        const bool enabled = in.nothingSelected || text == kAssignFacesText || in.selectionAccepts;
        menu.Item(MenuAction::kAssign, text, enabled);
      }
      menu.Item(MenuAction::kNew, kNewText);
      menu.Item(MenuAction::kImport, kImportText);
      if (in.hovered) menu.Item(MenuAction::kDelete, kDeleteText, !in.hoveredSystem);
      break;
    case RenderSpecFolder::kBackgrounds:
      menu.Separator();
      if (in.hovered) menu.Item(MenuAction::kAssign, in.hoveredIsNone ? kRemoveBackgroundText : kAssignBackgroundText);
      break;
    case RenderSpecFolder::kForegrounds:
      menu.Separator();
      if (in.hovered) menu.Item(MenuAction::kAssign, in.hoveredIsNone ? kRemoveForegroundText : kAssignForegroundText);
      break;
    case RenderSpecFolder::kDecals:
      // No separator comes first here, so the title is followed directly by this item.
      menu.Item(MenuAction::kNew, kNewText);
      if (in.hovered) menu.Item(MenuAction::kDelete, kDeleteText, !in.hoveredSystem);
      break;
    default: break;
  }
  if (in.extended) {
    if (in.hovered && !in.hoveredIsNone) {
      menu.Separator();
      menu.Item(MenuAction::kUpdatePreview, kUpdatePreviewText, in.hoveredAllowsImage);
    }
    if (in.allowUpdateAll) {
      menu.Separator();
      menu.Item(MenuAction::kUpdateAll, kUpdateAllText);
    }
  }
  return menu.Take();
}

}  // namespace renderlib
