/*
 * Routes a menu id and item number to the code that carries the command out. DoMenuCommand is the
 * entry point and frames each command with two hook calls; the File and Edit menus are decoded
 * here, while the other menus go to functions of their own modules. MenuCommandBuilt answers from
 * a separate switch whether an item can run, so a change to one switch may need the same change in
 * the other. Commands that should restart the running tool set ToolChanged, which ends the palette
 * loop.
 */
#include "MenuCommands.h"

#include <string>

#include "base/document/FileCommands.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/NativeDocument.h"
#include "base/FileSpec.h"
#include "base/FileTables.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/commands/ArrangeSelection.h"
#include "cad_entities/core/commands/GroupCommands.h"
#include "cad_entities/core/commands/PenCommands.h"
#include "cad_entities/core/commands/PenMenuMarks.h"
#include "cad_entities/core/commands/RemoveLinks.h"
#include "files/filters/ExchangeBufferCommands.h"
#include "cad_entities/core/commands/SelectionHooks.h"
#include "cad_entities/core/commands/SketchMode.h"
#include "dialogs/ConvertDlg.h"
#include "dialogs/MovieCapture.h"
#include "dialogs/zolDrawSizeDlgC.h"
#include "ui/commands/RenderMovie.h"
#include "ui/commands/ViewToolPalette.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/Regenerate.h"
#include "misc/StatusArea.h"
#include "preferences/DrawingPrefs.h"
#include "preferences/PrefsMgr.h"
#include "PrintCommands.h"
#include "ShellMenus.h"
#include "ui/commands/AnalysisCommands.h"
#include "ui/commands/ArrangeMenu.h"
#include "windows/system/Journal.h"
#include "windows/system/OpenDocuments.h"
#include "ui/commands/DimensionMenu.h"
#include "ui/commands/DimMenuCommands.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/EditMenu.h"
#include "ui/commands/FileMenu.h"
#include "ui/commands/HelpMenuRouter.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ShortcutManager.h"
#include "ui/commands/TextMenu.h"
#include "ui/commands/TextMenuCommands.h"
#include "ui/commands/TutorialsRouter.h"
#include "ui/commands/VerifyMenu.h"
#include "cad_entities/core/commands/VerifyCommands.h"
#include "ui/commands/WorkPlaneMenu.h"
#include "misc/xform_tools/AlignTools.h"
#include "ui/zolMenuBar.h"
#include "undo/UndoManager.h"
#include "windows/BatchExport.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/SymbolEditEnd.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kTextRecentFileMissing = 866, kTextRemoveRecentFile = 867, kTextFileNotFound = 812;

// The first recent-file item gives index 0. An index past the limit, or one without an entry, does
// nothing.
void OpenRecentFile(short item) {
  const auto index = static_cast<std::uint8_t>(item - kFirstRecentFileItem);
  PrefsMgr* prefs = PrefsMgr::Get();
  FileSpec entry;
  if (!prefs || index >= zolFilePrefsGroup::kMaxRecentFiles || !prefs->filePrefs.GetRecentFile(index, entry)) return;
  if (entry.Exists()) {
    // A document that is already open is shown instead of being loaded twice. Folder and name are
    // joined without a separator, so the folder has to end in one.
    if (ShowOpenDocument(entry.Folder() + entry.Name())) return;
    // The list holds files the documents were saved to or opened from.
    entry.Untitled = 0;
    FILE_OpenFile(entry, 1, 103);
    return;
  }
  const std::string question = LanguageText(kTextRecentFileMissing) + "\n\n" + LanguageText(kTextRemoveRecentFile);
  // The entry of a missing file leaves the list only if the user agrees; otherwise it stays, for a
  // file that may come back.
  if (FILE_Ask(kMessageBoxQuestion, question.c_str(), LanguageText(kTextFileNotFound).c_str())) {
    prefs->filePrefs.RemoveRecentFile(index);
  }
}

constexpr std::uint32_t kTextResolveLinksTitle = 868;
constexpr std::uint32_t kTextResolveLinksFailed = 869;

void ResolveLinks() {
  // A cancelled regeneration gives no message, since the user already knows; only a real failure
  // is reported. The clamping after it runs in every case.
  if (!RegenerateOutOfDate(true) && !RegenerationCancelled())
    FILE_Ask(kMessageBoxInformation, LanguageText(kTextResolveLinksFailed).c_str(),
             LanguageText(kTextResolveLinksTitle).c_str());
  ClampAllDefiningPoints(0);
}

}  // namespace

constexpr std::uint32_t kCamHandOffFailedText = 6601;
constexpr std::uint32_t kErrorCaptionText = 2;
constexpr std::uint32_t kTextOutOfDateQuestion = 3240;
constexpr std::uint32_t kTextOutOfDateCaption = 3241;

// The question goes through the document's question box, which the shell
// shows. With automatic regeneration on, what a change left marked (a text
// along a curve whose point was dragged, a group whose member changed) is
// rebuilt first, as the change itself would have done: only entities that
// cannot be rebuilt, or that the user keeps out of date, are asked about.
bool ConfirmSaveWithOutOfDate() {
  if (!CountOutOfDate(nullptr)) return true;
  // The comma expression rebuilds first and then counts again. The recount decides, not the result
  // of the rebuild: if three entities were marked and all were rebuilt, the save goes on without a
  // question, but one left over brings it up. With AutoRegen off the question comes at once.
  if (CurrentGeneralPrefs().AutoRegen && (RegenerateOutOfDate(false), !CountOutOfDate(nullptr))) return true;
  return FILE_Ask(kMessageBoxQuestion, LanguageText(kTextOutOfDateQuestion).c_str(),
                  LanguageText(kTextOutOfDateCaption).c_str());
}

void LoadStartupTemplate() {
  FileSpec spec(FILE_GetFilePath(-1, 18).c_str());
  if (!spec.Exists() || !globals) return;
  Window* rec = Window::Get(globals->CurDrawWindow);
  if (!rec) return;
  // Kept before the load, which puts the template's own name into the window's record.
  const std::string name = rec->file.Name();
  // The recent-files entry that the load put first is removed only when the
  // load happened; a failed load added nothing.
  if (!FILE_OpenFile(spec, 1, 103)) return;
  rec->modified = 0;
  // Joins the folder as it stands after the load with the name from before it. The record, the
  // current file spec and the title are then brought into line in that order, so a later save does
  // not aim at the template.
  rec->file = FileSpec(rec->file.Folder().c_str(), name.c_str());
  CurrentFileSpec() = rec->file;
  Window::UpdateTitle(globals->CurDrawWindow);
  if (PrefsMgr* prefs = PrefsMgr::Get()) prefs->filePrefs.RemoveRecentFile(0);
}

// Items that would disturb a symbol being edited call ConfirmEndSymbolEdit first and stop when it
// returns false. That check has to stay ahead of the command's other effects.
void DoFileMenu(short item) {
  switch (item) {
    case 1:
      if (!ConfirmEndSymbolEdit()) return;
      ExitSketchModeIfActive();
      Window::OpenNew(0);
      LoadStartupTemplate();
      if (globals) {
        // Cleared after the template has been loaded, so that a new drawing counts as unmodified
        // whatever the load did. Item 5, the plain save, is greyed to match.
        globals->Modified = 0;
        if (gMenuBar) gMenuBar->EnableItem(kFileMenuId, 5, false);
      }
      // Group 100, item 0 is the selection tool of the main palette.
      PostToolCommand(100, 0);
      return;
    case 2:
      if (!ConfirmEndSymbolEdit()) return;
      ExitSketchModeIfActive();
      FILE_OpenCommand(101);
      return;
    // Only requested here. DoPendingDocAction in the main loop closes the document once the
    // running command has returned, so a tool does not lose its document while still working on
    // it.
    case 4: RequestDocAction(kDocActionClose); return;
    case 5:
    case 6:
      // Both questions must be answered with yes, the symbol edit first; a no to either leaves the
      // file unwritten. Items 5 and 6 differ only in the last argument, 1 or 2.
      if (ConfirmEndSymbolEdit() && ConfirmSaveWithOutOfDate()) FILE_SaveDocument(1, item == 5 ? 1 : 2);
      return;
    case 7:
      FILE_RevertDocument(CurrentFileSpec());
      return;
    case 9: FILE_ExportCommand(); return;
    case 10: FILE_ImportCommand(); return;
    case kSendToCamItem:
      if (!HandOffToSprutCam(std::string(), true)) {
        Log::Error("The model was not handed to the CAM program");
        ShowMessageBox(kMessageBoxInformation, LanguageText(kCamHandOffFailedText).c_str(),
                       LanguageText(kErrorCaptionText).c_str());
      }
      return;
    case 12: FILE_InsertPartScript(); return;
    case kPreferencesItem:
      if (gPrefsMgr) gPrefsMgr->RunDialog();
      return;
    case kShortcutManagerItem: OpenShortcutManager(); return;
    case 17: RunDrawSizeDlg(); return;
    case 18: PrintSetupCommand(); return;
    case 19: PrintTiled(); return;
    case 20: PrintCommand(); return;
    case 22:
      if (!ConfirmEndSymbolEdit()) return;
      // Like closing, quitting is carried out later by the main loop.
      RequestDocAction(kDocActionQuit);
      ExitSketchModeIfActive();
      return;
    case 101:
      FILE_ConvertFilesCommand();
      // If no drawing window is open after the conversion, item 1 is run to provide a new drawing.
      if (globals && globals->CurDrawWindow < 1) DoFileMenu(1);
      return;
    case 103:
      if (ConfirmEndSymbolEdit()) FILE_Command103();
      return;
    default:
      // Recent files have no case of their own and are told apart by number. A smaller unknown
      // number also gets here and, after the confirmation, does nothing.
      if (!ConfirmEndSymbolEdit()) return;
      if (item >= kFirstRecentFileItem) OpenRecentFile(item);
      return;
  }
}

// Setting ToolChanged ends the palette loop's current round, so the tool starts afresh on the
// changed drawing instead of going on with entities it had picked. The two exchange-buffer items
// do not set it here.
void DoEditMenu(short item) {
  switch (item) {
    case kUndoMenuItem:
      DoUndoCommand(0);
      ToolChanged = 1;
      return;
    case kRedoMenuItem:
      DoRedoCommand(0);
      ToolChanged = 1;
      return;
    case kResolveLinksItem:
      ResolveLinks();
      ToolChanged = 1;
      return;
    case kRemoveLinksItem:
      RemoveLinksCommand();
      ToolChanged = 1;
      return;
    case kChangeTypeItem:
      ConvertDlgCommand();
      ToolChanged = 1;
      return;
    case kCopyToExchangeItem:
      CopyToExchangeBuffer();
      return;
    case kPasteFromExchangeItem:
      PasteFromExchangeBuffer();
      return;
    default:
      // False means that the item is not one of the selection commands. It is then only logged,
      // and the running tool is left alone.
      if (RunSelectionEditItem(item)) {
        ToolChanged = 1;
        return;
      }
      // An item none of the commands above takes has nothing to run.
      Log::Warning("Edit menu item " + std::to_string(item) + " is not available");
      return;
  }
}

// Menus without a case fall through to true, so a new menu shows its items as available until a
// check is added for it.
bool MenuCommandBuilt(short menuId, short item) {
  switch (menuId) {
    case kViewMenuId:
      return ViewMenuItemBuilt(item);
    case kWindowMenuId:
      return WindowMenuItemBuilt(item);
    case kVerifyMenuId:
      return VerifyMenuItemBuilt(item);
    case kGroupMenuId:
      return item >= 1 && item <= 4;
    case kTextMenuId:
    case kTextFontMenuId:
    case kTextStyleMenuId:
    case kTextSizeMenuId:
      return TextMenuItemBuilt(menuId, item);
    case kAnimationMenuId:
      // Three ranges, both ends included, and three single items; other animation items are
      // reported as not available.
      return (item >= kRecordMovieItem && item <= kPlayMovieItem) || (item >= kJournalRecordItem && item <= kJournalPlayItem) ||
             (item >= kMovieAlongPathItem && item <= kMovieTwoPathsItem) || item == kMovieFixedCameraItem ||
             item == kObjectVrItem || item == kPanoramicVrItem;
    case kSurfaceAnalysisMenuId:
      // Zero stands for an item with no analysis command behind it.
      return AnalysisCommandOfMenuItem(item) != 0;
    default:
      if (IsDimensionMenu(menuId)) return DimMenuItemBuilt(menuId, item);
      break;
  }
  return true;
}

// The hook gets 1 before the command and 0 after it. The cases leave by break, not return, because
// a return would skip the second call and leave the pair open.
void DoMenuCommand(short menuId, short item) {
  if (globals) globals->CallMenuCommandHook(menuId, item, 1);
  // A command starts without the drafting assistant's marks and points of
  // the one before.
  if (gSCData) {
    gSCData->ClearFeedback(1);
    gSCData->SetRecentPoints(nullptr, 0);
  }
  switch (menuId) {
    case kFileMenuId:
      DoFileMenu(item);
      // Refreshed after every File command, since opening, saving or removing an entry can change
      // the list.
      UpdateRecentFileItems();
      break;
    case kEditMenuId:
      DoEditMenu(item);
      break;
    case kWorkPlaneMenuId:
      if (gWorkPlane) gWorkPlane->DoCommand(item);
      break;
    case kLayerMenuId:
      DoLayerMenu(item);
      break;
    case kViewMenuId:
      DoViewMenu(item);
      // The view may have fitted, loaded or switched what the area shows.
      StatusArea_Draw();
      break;
    case kNamedViewMenuId:
    case kNamedViewEditMenuId:
      DoStoredViewMenu(menuId, item);
      StatusArea_Draw();
      break;
    case kWindowMenuId:
      DoWindowMenu(item);
      break;
    case kRenderMenuId:
      DoRenderMenu(item);
      break;
    case kOptionsMenuId:
      DoOptionsMenu(item);
      break;
    case kAnimationMenuId:
      DoAnimationMenu(item);
      break;
    case kPenMenuId:
    case kFillPatternMenuId:
    case kPenStyleMenuId:
    case kPenColorMenuId:
    case kPenWeightMenuId:
    case kLinePatternMenuId:
    case kArrowStyleMenuId:
    case kFillColorMenuId:
    case kRemovePenStyleMenuId:
    case kEditPenStyleMenuId:
      PenMenuCommand(menuId, item);
      break;
    case kAlignMenuId:
      AlignSelection(item);
      break;
    case kTextMenuId:
    case kTextFontMenuId:
    case kTextStyleMenuId:
    case kTextSizeMenuId:
      TextMenuCommand(menuId, item);
      break;
    case kVerifyMenuId:
      VerifyMenuCommand(item);
      break;
    case kSurfaceAnalysisMenuId:
      // The item is translated by the same function MenuCommandBuilt uses, so greying and running
      // agree on the numbers.
      RunAnalysisCommand(AnalysisCommandOfMenuItem(item));
      break;
    case kArrangeMenuId:
      ArrangeCommand(item);
      // Restarts the running tool, as the Edit commands do.
      ToolChanged = 1;
      break;
    case kHelpMenuId:
      DoHelpMenu(item);
      break;
    case kSamplesMenuId:
      // DoSamplesMenu does not run while the user declines to end a symbol edit.
      if (ConfirmEndSymbolEdit()) DoSamplesMenu(item);
      break;
    case kGroupMenuId:
      GroupMenuCommand(item);
      break;
    // Items of this group arrive negated: -27 runs view tool 27.
    case kViewToolsGroup:
      // The view palette's items by their shortcut keys.
      RunViewTool(static_cast<short>(-item));
      StatusArea_Draw();
      break;
    // Dimension menus are recognised by a test and the tutorials by a range of ids plus one single
    // id, so neither has a case label. An id that matches nothing is passed over silently, though
    // both hook calls are still made.
    default:
      if (IsDimensionMenu(menuId))
        DimMenuCommand(menuId, item);
      else if ((menuId >= kFirstTutorialMenuId && menuId <= kLastTutorialMenuId) || menuId == kTutorialsWebMenuId)
        DoTutorialsMenu(menuId, item);
      break;
  }
  if (globals) globals->CallMenuCommandHook(menuId, item, 0);
}
