/*
 * Builds and runs the right-click menu of a single entity. BuildEntityMenu adds the shared head,
 * the information lines and the items that depend on the kind, makes the entity the selection,
 * tracks the menu and dispatches the choice. Items past the name line have no fixed numbers: the
 * Add functions count a running item and note the numbers in KindItems, and RunKindCommand
 * compares the choice with them, so building and dispatch must stay in step. Transparency and
 * renaming are recorded through gUndo when there is one.
 */
#include "cad_entities/core/commands/EntityMenu.h"

#include <cstring>
#include <unordered_set>

#include "base/DocumentVariables.h"
#include "base/LanguageText.h"
#include "base/Memory.h"
#include "base/TextLinePrompt.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/core/commands/ContextDisplay.h"
#include "cad_entities/core/commands/ContextEntityHelpers.h"
#include "cad_entities/core/commands/ContextInfo.h"
#include "cad_entities/core/commands/ContextMenu.h"
#include "cad_entities/core/commands/ContextPenMenus.h"
#include "cad_entities/core/commands/CopyCommands.h"
#include "cad_entities/core/commands/DimensionVariables.h"
#include "cad_entities/core/commands/EmptyViewMenu.h"
#include "cad_entities/core/commands/EntityMenuCommands.h"
#include "cad_entities/core/commands/EntityMenuServices.h"
#include "cad_entities/core/commands/SketchMode.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "dialogs/ConvertDlg.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/EntEditDlg.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "misc/SelectSet.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kEntityMenuTextEditObject = 1731;
constexpr std::uint32_t kTextChangeType = 4613;
constexpr std::uint32_t kEntityMenuTextSymbol = 5770;
constexpr std::uint32_t kTextRenameCaption = 1617;
// The longest name the rename prompt takes.
constexpr int kNameChars = 1023;
constexpr std::uint32_t kTextGroupRename = 6733;
constexpr std::uint32_t kTextTextItems[] = {3546, 3547, 1922};
constexpr std::uint32_t kTextCopySolid = 5273;
constexpr std::uint32_t kTextCopySurface = 5274;
constexpr std::uint32_t kEntityMenuTextLinkedCopy = 4615;
constexpr std::uint32_t kEntityMenuTextCopyWithHistory = 4616;
constexpr std::uint32_t kTextSelectSource = 4614;
constexpr std::uint32_t kTextMakeIndependent = 2945;
constexpr std::uint32_t kTextTransparency = 4726;
constexpr std::uint32_t kTextGroupTransparency = 4725;
constexpr std::uint32_t kTextSketch = 4728;
constexpr std::uint32_t kTextClip = 4925;
constexpr std::uint32_t kTextDriving = 4926;
constexpr std::uint32_t kTextAddToLibrary = 4617;
constexpr std::uint32_t kTextEditMaterial = 4727;

// The item numbers the kind and display blocks were given; 0 when absent.
struct KindItems {
  // Zero can mean absent because RunKindCommand is called only for choices above kName (8), so an
  // item that was not added can never match.
  int copy = 0, linkedCopy = 0, copyWithHistory = 0, selectSource = 0, makeIndependent = 0, transparency = 0;
  int sketch = 0, clip = 0, driving = 0;
  int materialName = 0, addToLibrary = 0, editMaterial = 0;
  // Found while the menu is built and used after the choice; null when the entity has none, and
  // then the items that need them are not added.
  EntData* sketchSolid = nullptr;
  EntData* material = nullptr;
};

// Reads the header without a null test, so callers test the pointer first.
bool EntityMenuIsSolidLike(const EntData* e) {
  const int kind = e->Header.Kind;
  return kind == EntKind::kSolid || kind == EntKind::kMesh || kind == EntKind::kKernelSurface;
}

// A solid whose root is a linked copy offers the way back to the source.
bool RootIsLinkedCopy(EntData* solid) {
  // A solid for which no root is found is judged by its own subtype.
  EntData* root = FindRootSolid(solid);
  if (!root) root = solid;
  return root->Header.SubType == kLinkedSolidSubtype;
}

// Returns the number the item was given and leaves the counter on the next one: with item at 13 it
// returns 13 and leaves 14.
int AddNext(PopupMenuBuilder& builder, int& item, std::uint32_t text) {
  builder.AddItem(item, LanguageText(text).c_str());
  return item++;
}

// A separator uses up a number although it cannot be chosen, so the count has to move here too.
void AddSeparator(PopupMenuBuilder& builder, int& item) {
  builder.AddSeparator();
  ++item;
}

// Transparency, clipping or the driving state, the first that applies.
void AddDisplayBlock(EntData* entity, PopupMenuBuilder& builder, int& item, KindItems& k) {
  if (OffersTransparency(entity)) {
    AddSeparator(builder, item);
    k.transparency = AddNext(builder, item, kTextTransparency);
    // CheckItem is given the item count, which right after an add is the position of the new line.
    // It is not the running number, so the call must directly follow its AddNext.
    builder.CheckItem(builder.GetItemCount(), entity->ExtraFlag ? 1 : 0);
  } else if (const SurfClass* surface = AsClipPlaneSurface(entity)) {
    k.clip = AddNext(builder, item, kTextClip);
    builder.CheckItem(builder.GetItemCount(), surface->ClipOn ? 1 : 0);
  } else if (entity->Header.Kind == EntKind::kDimension && FindDrivenSolid(entity)) {
    const EntityMenuServices& services = GetEntityMenuServices();
    // Without a flag word there is no state to show or change.
    const std::uint16_t* flags = services.dimensionFlags ? services.dimensionFlags(entity) : nullptr;
    // Leaves this block only; the caller still goes on to the material items.
    if (!flags) return;
    k.driving = AddNext(builder, item, kTextDriving);
    builder.CheckItem(builder.GetItemCount(), (*flags & kDimensionDrivingBit) ? 1 : 0);
  }
}

void AddMaterialBlock(EntData* entity, PopupMenuBuilder& builder, int& item, KindItems& k) {
  // The record is kept in k because the name and library commands act on the material, not on the
  // entity that was clicked.
  k.material = FindEntityMaterial(entity);
  if (!k.material) return;
  AddSeparator(builder, item);
  k.materialName = item;
  // An unnamed record shows the name it takes from its material.
  builder.AddItem(item++, k.material->GetName(nullptr, 0));
  k.addToLibrary = AddNext(builder, item, kTextAddToLibrary);
  k.editMaterial = AddNext(builder, item, kTextEditMaterial);
}

// The order of the blocks fixes the numbers. For a solid with a sketch and a material, entered
// with item at 12: separator 12, copy 13, the two linked or history items 14 and 15, sketch 16,
// separator 17, transparency 18, separator 19, material name 20, library 21, edit 22.
KindItems AddKindBlock(EntData* entity, std::int32_t faceId, PopupMenuBuilder& builder, int& item) {
  KindItems k;
  const int kind = entity->Header.Kind;
  if (kind == EntKind::kText) {
    // Shown greyed: they have no commands of their own yet.
    AddSeparator(builder, item);
    // The numbers returned are dropped, so no command is tied to these lines.
    for (std::uint32_t text : kTextTextItems) {
      AddNext(builder, item, text);
      builder.EnableItem(builder.GetItemCount(), 0);
    }
  } else if (kind == EntKind::kSolid) {
    AddSeparator(builder, item);
    k.copy = AddNext(builder, item, kTextCopySolid);
    // A linked copy gets the two items that lead to or cut the link in place of the two that would
    // make further copies.
    if (!RootIsLinkedCopy(entity)) {
      k.linkedCopy = AddNext(builder, item, kEntityMenuTextLinkedCopy);
      k.copyWithHistory = AddNext(builder, item, kEntityMenuTextCopyWithHistory);
    } else {
      k.selectSource = AddNext(builder, item, kTextSelectSource);
      k.makeIndependent = AddNext(builder, item, kTextMakeIndependent);
    }
    // Only the out pointer matters here: it stays null when no sketch is found, and that decides
    // below whether the item is added.
    FindSketchOf(entity, faceId, &k.sketchSolid);
  } else if (kind == EntKind::kKernelSurface) {
    AddSeparator(builder, item);
    k.copy = AddNext(builder, item, kTextCopySurface);
    k.linkedCopy = AddNext(builder, item, kEntityMenuTextLinkedCopy);
    k.copyWithHistory = AddNext(builder, item, kEntityMenuTextCopyWithHistory);
    FindSketchOf(entity, faceId, &k.sketchSolid);
  } else if (const int family = EntityKindFamily(entity); family == 1 || family == EntKind::kDimension) {
    FindSketchOf(entity, 0, &k.sketchSolid);
  }
  if (k.sketchSolid) k.sketch = AddNext(builder, item, kTextSketch);
  AddDisplayBlock(entity, builder, item, k);
  AddMaterialBlock(entity, builder, item, k);
  return k;
}

void RenameFromMenu(EntData* entity);

// At most one branch runs. Numbers that match no field, such as those of information lines, fall
// through without effect.
void RunKindCommand(EntData* entity, int chosen, const KindItems& k) {
  const bool solid = entity->Header.Kind == EntKind::kSolid;
  if (chosen == k.copy) {
    DuplicateInPlace(entity);
  } else if (chosen == k.linkedCopy) {
    if (solid)
      MakeLinkedSolidCopy(entity);
    else
      MakeLinkedSurfaceCopy(entity);
  } else if (chosen == k.copyWithHistory) {
    CopyWithHistory(entity);
  } else if (chosen == k.selectSource) {
    SelectLinkedSource(entity);
  } else if (chosen == k.makeIndependent) {
    MakeLinkedCopyIndependent(entity);
  } else if (chosen == k.sketch) {
    EditSketchFromMenu(k.sketchSolid);
  } else if (chosen == k.transparency) {
    ToggleTransparency(entity);
    // The flag has changed either way; the view command is run only while the render options use
    // transparency, since otherwise the picture does not depend on it.
    if (gWinView && gRenderOptions && gRenderOptions->UseTransparency) gWinView->DoCommand(1);
  } else if (chosen == k.clip) {
    ToggleClipping(entity);
    if (gWinView && gRenderOptions && gRenderOptions->UseClipPlanes) gWinView->DoCommand(1);
  } else if (chosen == k.driving) {
    ToggleDrivingState(entity);
  } else if (chosen == k.materialName) {
    // Renames the material record through the same prompt as the entity's name line.
    RenameFromMenu(k.material);
  } else if (chosen == k.addToLibrary) {
    AddMaterialToLibrary(k.material);
  } else if (chosen == k.editMaterial) {
    EditEntityMaterial(entity);
  }
}

// The entity's name as its name line shows it, whole.
std::string CurrentName(EntData* entity) {
  // A name of its own is returned directly, so its length is not bound by the buffer below.
  // Without one, GetName is asked again with a buffer in which to form the name it shows.
  if (const char* own = entity->GetName(nullptr, 0); own && entity->Name) return own;
  char buffer[256] = {};
  const char* shown = entity->GetName(buffer, sizeof buffer);
  return shown ? shown : "";
}

// The name kept for undo: its bytes with the closing zero, empty for none.
void RestoreName(EntData* entity, void* data, int length) {
  // Data that does not end in a zero byte is taken as an empty name, so the string functions never
  // run past the block. "Box" is kept as 4 bytes, and byte 3 is the one tested.
  if (length <= 0) return;
  const auto* text = static_cast<const char*>(data);
  const char* name = text[length - 1] == '\0' ? text : "";
  // A dimension's variable keeps its name in step.
  if (Equation* variable = FindDimensionVariable(entity)) variable->name = name;
  entity->SetName(name);
}

bool CaptureName(EntData* entity, void** data, int* length) {
  const char* name = entity->Name ? entity->Name : "";
  // Counts the closing zero, so a missing name still gives a block of 1 byte and RestoreName does
  // not refuse it.
  const int size = static_cast<int>(std::strlen(name)) + 1;
  void* block = MemAlloc(size, kMemTagGeneral);
  if (!block) return false;
  std::memcpy(block, name, static_cast<std::size_t>(size));
  *data = block;
  *length = size;
  return true;
}

// The walk of a group's members; a group reached again is not walked twice.
struct EntityMenuWalk {
  // The value to assign, the same for the whole walk.
  std::uint8_t value;
  // Belongs to the function that starts the walk and is shared by the nested walks, so that a
  // group inside two others is entered once.
  std::unordered_set<const EntData*>* seen;
};

short VisitMember(EntData* member, void* data);

// The value is assigned, not inverted, so a solid reached through two groups still ends with the
// right flag. Its old flag is recorded before the change.
short PropagateInto(EntData* member, std::uint8_t value, std::unordered_set<const EntData*>* seen) {
  if (!member) return 1;
  if (member->Header.Kind == EntKind::kGroup) {
    // Without this stop, groups that contain each other would recurse without end.
    if (!seen->insert(member).second) return 1;
    EntityMenuWalk walk{value, seen};
    LINK_ForEachPLink(member, LINK_GROUP, VisitMember, &walk);
  } else if (EntityMenuIsSolidLike(member)) {
    if (gUndo) gUndo->RecordFlag(member, UndoFlag::kTransparency);
    member->ExtraFlag = value;
  }
  return 1;
}

short VisitMember(EntData* member, void* data) {
  auto* walk = static_cast<EntityMenuWalk*>(data);
  return PropagateInto(member, walk->value, walk->seen);
}

void RenameFromMenu(EntData* entity) {
  // For an unnamed entity the prompt starts with the name it shows; accepting that text unchanged
  // makes it the entity's own name, because RenameEntity compares with the stored name, which is
  // empty.
  std::string name = CurrentName(entity);
  if (!PromptForTextLine(LanguageText(kTextRenameCaption).c_str(), &name, kNameChars)) return;
  RenameEntity(entity, name);
}

}  // namespace

bool OffersTransparency(EntData* entity) {
  return entity && (EntityMenuIsSolidLike(entity) || GroupHoldsSolid(entity));
}

short PropagateTransparency(EntData* member, std::uint8_t& value) {
  // The set is new for each call, so groups are remembered within one call but not between two.
  std::unordered_set<const EntData*> seen;
  return PropagateInto(member, value, &seen);
}

void ToggleTransparency(EntData* entity) {
  if (!OffersTransparency(entity)) return;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kTextGroupTransparency).c_str(), 1);
  if (grouped) gUndo->RecordFlag(entity, UndoFlag::kTransparency);
  // Any nonzero flag becomes 0, and 0 becomes 1. In a group the members' own flags do not count:
  // with the group at 0 and members at 1 and 0, all end at 1.
  std::uint8_t value = entity->ExtraFlag ? 0 : 1;
  entity->ExtraFlag = value;
  if (entity->Header.Kind == EntKind::kGroup) {
    // The top group is entered in the set beforehand, so a member that leads back to it is not
    // walked again.
    std::unordered_set<const EntData*> seen{entity};
    EntityMenuWalk walk{value, &seen};
    LINK_ForEachPLink(entity, LINK_GROUP, VisitMember, &walk);
  }
  if (grouped) gUndo->CloseGroup();
}

bool RenameEntity(EntData* entity, const std::string& name) {
  if (!entity) return false;
  // A missing name counts as empty, so giving an empty name to an unnamed entity changes nothing
  // and opens no undo group.
  const char* before = entity->Name ? entity->Name : "";
  if (name == before) return false;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kTextGroupRename).c_str(), 1);
  if (grouped) {
    void* data = nullptr;
    int length = 0;
    // When no memory is to be had, the rename goes ahead without its undo record.
    if (CaptureName(entity, &data, &length)) {
      gUndo->RecordCustom(entity, data, length, RestoreName, nullptr, CaptureName);
      MemFree(data);
    }
  }
  // Must come after the record above, which needs the old name. On true the name is left to this
  // call; on false it is set here and the feature tree is rebuilt once the group is closed.
  const bool variable = RenameDimensionVariable(entity, name.c_str(), RenameCaller::kContextMenu);
  if (!variable) entity->SetName(name.c_str());
  if (grouped) gUndo->CloseGroup();
  if (!variable) RebuildFeatureTree(0);
  return true;
}

std::int16_t BuildEntityMenu(EntData* entity, EntData* subEntity, short /*flags*/, short x, short y) {
  std::int16_t result = 1;
  if (!entity) return result;
  // Has to be read before the selection is replaced below, which would lose the picked face; -1
  // stands for no selection.
  const std::int32_t faceId = gSelect && gSelect->Count() > 0 ? gSelect->SelList().front().FirstHit() : -1;
  const ContextTargets targets{entity};
  PopupMenuBuilder builder;
  builder.Begin(ContextMenuId::kTop);
  zolMenu* layerMenu = AddContextMenuHead(targets, builder);
  // A layer menu whose parent is this menu belongs to it. One that hangs elsewhere is deleted at
  // the end, after OnContextSubMenu has had its use of it.
  const bool layerMenuOwned = layerMenu && layerMenu->GetParent() == builder.GetMenu();
  builder.AddItem(EntityMenuItem::kEditObject, LanguageText(kEntityMenuTextEditObject).c_str());
  builder.AddItem(EntityMenuItem::kChangeType, LanguageText(kTextChangeType).c_str());
  builder.AddItem(EntityMenuItem::kSymbol, LanguageText(kEntityMenuTextSymbol).c_str());
  // Stands at number 7, which is left free between kSymbol (6) and kName (8).
  builder.AddSeparator();
  int item = EntityMenuItem::kName;
  AddEntityInfoItems(subEntity ? subEntity : entity, item, builder);
  const KindItems kindItems = AddKindBlock(entity, faceId, builder, item);

  if (gSelect) {
    // The calls with 1 and 2 enclose the change of selection and have to stay a pair.
    RedrawBracket(1);
    gSelect->DeselectAll(0);
    gSelect->Select(entity, 0, 1, 0);
    RedrawBracket(2);
  }
  std::int32_t menuId = ContextMenuId::kTop;
  const int chosen = builder.TrackInView(globals ? globals->CurDrawWindow : -1, x, y, 1, &menuId);
  if (chosen >= 0) {
    switch (menuId) {
      case ContextMenuId::kTop:
        if (chosen == EntityMenuItem::kHide) {
          HideTargets(targets);
        } else if (chosen == EntityMenuItem::kHideOthers) {
          HideOthers(targets);
          result = 0;
        } else if (chosen == EntityMenuItem::kEditObject) {
          // The dialog command is not handed the entity, so it is marked selected first; this also
          // covers the case without gSelect, where the block above was skipped.
          entity->Header.SetSelected(1);
          EntEditDlgCommand(1);
          RefreshEntEditDlg(0);
          result = 0;
        } else if (chosen == EntityMenuItem::kChangeType) {
          entity->Header.SetSelected(1);
          ConvertDlgCommand();
        } else if (chosen == EntityMenuItem::kSymbol) {
          entity->Header.SetSelected(1);
          RunContextSymbolCommand();
        } else if (chosen == EntityMenuItem::kName) {
          RenameFromMenu(entity);
        } else if (chosen > EntityMenuItem::kName) {
          RunKindCommand(entity, chosen, kindItems);
        }
        break;
      default: OnContextSubMenu(targets, menuId, chosen, layerMenu); break;
    }
  }
  if (menuId != 0) RefreshEntEditDlg(0);
  if (!layerMenuOwned) delete layerMenu;
  return result;
}

void InstallContextMenus() {
  // Starts from the hooks already installed, so those not set here keep their values.
  ContextMenuHooks hooks = GetContextMenuHooks();
  hooks.entityMenu = [](EntData* entity, EntData* subEntity, short flags, short x, short y) {
    BuildEntityMenu(entity, subEntity ? subEntity : FindPickedFaceProps(entity), flags, x, y);
  };
  hooks.emptyViewMenu = [](short x, short y) { EmptyViewMenu(x, y); };
  hooks.addPenStyleMenu = AddPenStyleMenu;
  hooks.addWeightMenu = AddWeightMenu;
  hooks.addLinePatternMenu = AddLinePatternMenu;
  hooks.onPenMenu = OnContextPenMenu;
  SetContextMenuHooks(hooks);
}
