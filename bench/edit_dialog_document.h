#pragma once
// The document the Edit Object dialog and the Design Explorer benchmarks
// work on: an application context, an entity list, an undo manager and a
// selection set made current, with the colour palette the dialog's lists
// show; everything closed and emptied again at the end.
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/EntEditDlg.h"
#include "display/view/ColorPalette.h"
#include "plat/test.h"
#include "undo/UndoManager.h"

struct EditDialogDocument {
  EditDialogDocument() {
    plat::test::EnsureApplication();
    globals = &context;
    context.CurDrawWindow = 0;
    gEntList = &list;
    gUndo = &undo;
    gSelect = &select;
    if (!ColorPalette::Exists()) ColorPalette::Create();
  }
  ~EditDialogDocument() {
    EntEditDlgCommand(0);
    DesignExplorerCommand(0, 0);
    undo.ClearAll();
    select.DeselectAll(0);
    list.DeleteAll();
    gSelect = nullptr;
    gUndo = nullptr;
    gEntList = nullptr;
    globals = nullptr;
  }
  EditDialogDocument(const EditDialogDocument&) = delete;
  EditDialogDocument& operator=(const EditDialogDocument&) = delete;

  AppContext context;
  EntListClass list;
  UndoManager undo;
  SelectSet select;
};
