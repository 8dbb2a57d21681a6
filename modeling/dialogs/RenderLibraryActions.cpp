// The render library's context menu and what its items do.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <string>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/SystemLanguage.h"
#include "base/document/TextureFileImport.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/DEFeatTreeCtlPg.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/RenderLibraryMenu.h"
#include "dialogs/zolDecalDlgC.h"
#include "dialogs/zolProgressDlgC.h"
#include "dialogs/zolRenderLibraryDlgC.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "rurarivadev/DefaultMaterialFile.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderSpecKinds.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

using renderlib::MenuAction;
using renderlib::MenuItem;

constexpr const char* kRenderLibraryActionsSection = "Render Library";
constexpr std::uint32_t kRenderLibraryActionsTitleText = 2680, kStencilTitle = 5851, kStencilText = 5852;
constexpr std::int32_t kRenderLibraryActionsMenuBase = 99;
constexpr FolderID kRenderLibraryActionsTexturesFolder = 12;

// Disables the window while an item runs.
class DisabledWhile {
 public:
  // Tied to the scope so that the early returns of the item handlers enable the window again too.
  // The earlier state is not remembered: the end of the scope sets 1 whatever was set before.
  explicit DisabledWhile(zolDialog* dialog) : dialog_(dialog) { dialog_->SetEnabled(0); }
  ~DisabledWhile() { dialog_->SetEnabled(1); }
  DisabledWhile(const DisabledWhile&) = delete;
  DisabledWhile& operator=(const DisabledWhile&) = delete;

 private:
  zolDialog* dialog_;
};

// One accepting entity is enough; the selection may hold others to which the spec does not apply.
bool SelectionAccepts(const zolRenderSpec& spec) {
  if (!gSelect) return false;
  for (const PickRecord& record : gSelect->SelList())
    if (record.Entity && spec.IsApplicableTo(record.Entity->Header.Kind, record.Entity->Header.SubType)) return true;
  return false;
}

bool DeepSelection() {
  const RenderLibraryHooks& hooks = GetRenderLibraryHooks();
  return hooks.deepSelection && hooks.deepSelection();
}

}  // namespace

// Builds the menu from a snapshot of the hovered spec and the selection, tracks it and carries out
// the chosen item. False means that nothing was carried out: no items, no choice, a disabled item
// or the title.
bool zolRenderLibraryDlgC::ContextMenu(std::int32_t typeCode, zolPoint screen, bool extended) {
  zolRenderSpec* spec = hovered_;
  const IniFile settings(DialogSettingsFilePath());
  renderlib::MenuInput input;
  input.typeCode = typeCode;
  input.hovered = spec != nullptr;
  if (spec) {
    input.hoveredIsNone = spec->IsNoneSpec() != 0;
    input.hoveredName = spec->GetName();
    input.hoveredSystem = spec->IsSysDefined() != 0;
    input.hoveredAllowsImage = spec->IsImgAllowed() != 0;
    input.selectionAccepts = SelectionAccepts(*spec);
  }
  input.nothingSelected = !gSelect || gSelect->Count() == 0;
  input.deepSelection = DeepSelection();
  input.extended = extended || settings.GetBool(kRenderLibraryActionsSection, "AlwaysShowExtendedMenu", false);
  input.allowUpdateAll = settings.GetBool(kRenderLibraryActionsSection, "AllowUpdateAllPreviewImages", false);
  const std::vector<MenuItem> items = renderlib::BuildMenuItems(input);
  if (items.empty()) return false;
  PopupMenuBuilder menu;
  menu.Begin(kRenderLibraryActionsMenuBase);
  for (const MenuItem& item : items) {
    if (item.separator) {
      menu.AddSeparator();
      continue;
    }
    menu.AddItem(item.number, item.text ? LanguageText(item.text).c_str() : item.label.c_str());
    // The menu knows an item by base * 256 + number, so item 3 has the id 99 * 256 + 3 = 25347,
    // whereas the choice is compared with the plain number further down.
    if (zolMenuItem* added = menu.GetMenu()->FindItem(kRenderLibraryActionsMenuBase * 256 + item.number))
      added->SetEnabled(item.enabled ? 1 : 0);
  }
  std::int32_t menuId = 0;
  const int chosen = menu.Track(sysObj, screen.x, screen.y, 0, &menuId);
  // The handlers work on hovered_, which may have been cleared while the menu was up, so the spec
  // the menu was built for is put back.
  if (!hovered_) hovered_ = spec;
  for (const MenuItem& item : items) {
    if (item.number != chosen || item.separator || !item.enabled) continue;
    if (item.action == MenuAction::kTitle) return false;
    return CarryOut(static_cast<int>(item.action), typeCode, input.deepSelection);
  }
  return false;
}

// Applies the hovered spec as one undo group. Materials go to the selection; other types are
// assigned without an entity.
void zolRenderLibraryDlgC::AssignToSelection(std::int32_t typeCode, bool deep) {
  zolRenderSpec* spec = hovered_;
  if (!spec) return;
  const bool grouped = gUndo && gUndo->BeginGroup(UndoName(spec).c_str(), 1);
  if (typeCode == RenderSpecFolder::kMaterials) {
    // The whole condition selects the mode: 1 for a deep selection or when nothing is selected, 0
    // for a plain selection.
    spec->SetFaceMode(deep || !gSelect || gSelect->Count() == 0 ? 1 : 0);
    // The copy is assigned in place of the library's spec when there is one, and it lives only to
    // the end of this branch. Without a copy the spec itself is used.
    const std::unique_ptr<zolRenderSpec> copy = AssignableCopy(*spec);
    zolRenderSpec* material = copy ? copy.get() : spec;
    // The dialog, the feature tree and the view are refreshed only if at least one entity took the
    // material.
    if (material->AssignToEntities(gSelect, nullptr) > 0) {
      RefreshEntEditDlg(0);
      // The feature tree shows a material node under the part at once.
      RebuildFeatureTree(0);
      if (const RenderLibraryHooks& hooks = GetRenderLibraryHooks(); hooks.redrawSelection) hooks.redrawSelection();
    }
  } else {
    spec->AssignToEntity(nullptr);
  }
  // Closed only if this call opened the group, so BeginGroup and CloseGroup stay paired.
  if (grouped) gUndo->CloseGroup();
}

bool zolRenderLibraryDlgC::CarryOut(int action, std::int32_t typeCode, bool deep) {
  switch (static_cast<MenuAction>(action)) {
    case MenuAction::kAssign:
      AssignToSelection(typeCode, deep);
      return true;
    case MenuAction::kNew:
      if (typeCode == RenderSpecFolder::kDecals)
        NewDecal();
      else
        NewMaterial();
      return true;
    case MenuAction::kImport: {
      std::string name;
      // The imported file's name is not needed here, and the action counts as carried out whatever
      // the import returns.
      ImportTextureFile(name, kRenderLibraryActionsTexturesFolder, kTextureImportType);
      return true;
    }
    case MenuAction::kDelete: {
      const DisabledWhile disabled(this);
      if (hovered_) DeleteSpec(hovered_);
      // Cleared so that no later action reaches for the spec just handed to DeleteSpec.
      hovered_ = nullptr;
      return true;
    }
    case MenuAction::kUpdatePreview: {
      const DisabledWhile disabled(this);
      RenderPreview(hovered_);
      RepaintGrid();
      return true;
    }
    case MenuAction::kUpdateAll:
      UpdateAllPreviews();
      return true;
    default: return false;
  }
}

void zolRenderLibraryDlgC::NewMaterial() {
  const DisabledWhile disabled(this);
  const std::string file = RENU_DefaultMaterialFile();
  // The dialog edits a local material started from the default file, so leaving it without OK adds
  // nothing to the library.
  zolRenderMaterial material(file.c_str());
  if (RunRenderMaterialDlg(&material, nullptr) != 1) return;
  RENU_AddMaterialToLibDlg(&material);
}

// Makes a decal from the choices, writes it to a spec file and returns a spec read through that
// file's path. Null means that the stencil, the path or the writing failed.
std::unique_ptr<zolDecalSpec> BuildDecalSpec(const DecalChoices& choices) {
  zolRenderDecal decal;
  switch (choices.kind) {
    case 0: decal.SetImageFile(choices.imageFile); break;
    case 1: {
      // The factor becomes a grey level, rounded by adding 0.5: 0.5 gives 128, and 1.7 is first
      // limited to 1.0 and gives 255.
      const auto grey = static_cast<std::uint8_t>(std::clamp(choices.factor, 0.0, 1.0) * 255.0 + 0.5);
      decal.SetLogoColor(RGBColor{grey, grey, grey});
      break;
    }
    default:
      if (!decal.SplitImageToMaskAndLogo(choices.maskFile.c_str(), 1.0)) {
        // Nothing is stored for a decal whose stencil cannot be had.
        RunMessageBoxDlg(LanguageText(kStencilText).c_str(), LanguageText(kStencilTitle).c_str(), 1);
        return nullptr;
      }
      break;
  }
  // Kind 2 has already used maskFile above as the image it splits, so it must not be set again as
  // a stencil.
  if (choices.mask && choices.kind != 2) decal.SetStencilFile(choices.maskFile);
  // The user's own folder of the decals, where the library's files are written.
  std::string path;
  if (!FolderPathCopy(zolFolder(RenderSpecFolder::kDecals, "", ""),
                      renderlib::DecalFileName(choices.category, choices.name), path))
    return nullptr;
  std::error_code error;
  // With the error code argument a failure does not throw. The code is not looked at, since a
  // missing folder shows up as a failed write in the next step.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (!decal.WriteSpecFile(path.c_str(), choices.category.c_str(), choices.name.c_str())) return nullptr;
  return std::make_unique<zolDecalSpec>(path.c_str());
}

void zolRenderLibraryDlgC::NewDecal() {
  const DisabledWhile disabled(this);
  zolDecalDlgC dialog(0, 1);
  if (dialog.RunLoop() != 1) return;
  DecalChoices choices;
  choices.name = dialog.Name();
  choices.category = dialog.Category();
  choices.kind = dialog.Kind();
  choices.mask = dialog.Mask();
  choices.factor = dialog.Factor();
  choices.imageFile = dialog.ImageFile();
  choices.maskFile = dialog.MaskFile();
  std::unique_ptr<zolDecalSpec> spec = BuildDecalSpec(choices);
  // Once AddSpec succeeds the spec belongs to the library and the pointer is let go. If it fails,
  // the unique_ptr still owns the spec and deletes it.
  if (spec && AddSpec(spec.get())) spec.release();
  RefreshEntEditDlg(0);
}

void zolRenderLibraryDlgC::UpdateAllPreviews() {
  const DisabledWhile disabled(this);
  zolRenderSpecDB* library = CurrentLibrary();
  if (!library) return;
  const std::string& category = types_[currentType_].category;
  // The specs are gathered first, because the progress fraction needs their total. Only those that
  // pass the filter currently set are taken, not the whole library.
  std::vector<zolRenderSpec*> todo;
  for (int i = 0; i < library->Count(); ++i) {
    zolRenderSpec* spec = library->GetSpec(i);
    if (spec && !spec->IsNoneSpec() && spec->IsImgAllowed() &&
        renderlib::PassesFilter(*spec, currentCategory_, category))
      todo.push_back(spec);
  }
  zolProgressDlgC progress(PROGDLG_CANCEL);
  progress.RunLoop();
  // An Escape pressed earlier would otherwise stop the run before its first preview.
  if (globals) globals->EscapePressed = 0;
  const RenderLibraryHooks& hooks = GetRenderLibraryHooks();
  for (std::size_t i = 0; i < todo.size(); ++i) {
    // Tested between previews, so the one being rendered is finished first and those already made
    // are kept.
    if ((globals && globals->EscapePressed) || progress.IsCancelled()) {
      Beep(0);
      break;
    }
    progress.SetMessage(todo[i]->GetQualifiedName());
    // Counts finished previews: with four specs it shows 0, 0.25, 0.5 and 0.75. An empty list
    // never gets here, so there is no division by zero.
    progress.SetProgress(static_cast<double>(i) / static_cast<double>(todo.size()));
    RenderPreview(todo[i]);
    RepaintGrid();
    if (hooks.drainEventQueue) hooks.drainEventQueue();
  }
  progress.Close();
  SetTitle(LanguageText(kRenderLibraryActionsTitleText).c_str());
}
