/*
 * Swaps undo managers for the length of a mode. TakeOver parks the document's manager, or a plain
 * pointer to the current one, and makes a new manager current; GiveBack reverses whichever of the
 * two was done. Every TakeOver needs its GiveBack before the next one, since there is room for one
 * parked manager.
 */
#include "cad_entities/core/commands/ModeUndo.h"

#include "undo/UndoManager.h"
#include "windows/system/Window.h"

ModeUndo::ModeUndo() = default;
ModeUndo::~ModeUndo() = default;

void ModeUndo::TakeOver(Window* record) {
  auto own = std::make_unique<UndoManager>();
  if (record) {
    documentUndo_ = std::move(record->document.undo);
    record->document.undo = std::move(own);
    gUndo = record->document.undo.get();
  } else {
    formerUndo_ = gUndo;
    ownUndo_ = std::move(own);
    gUndo = ownUndo_.get();
  }
  RefreshUndoMenus();
}

void ModeUndo::GiveBack(Window* record, bool clearSteps) {
  if (record && documentUndo_) {
    // Compared before the move below, which destroys the mode's manager. The current pointer is
    // changed only if it still pointed there; another window's manager stays current.
    const bool current = gUndo == record->document.undo.get();
    if (clearSteps && record->document.undo) record->document.undo->ClearAll();
    record->document.undo = std::move(documentUndo_);
    if (current) gUndo = record->document.undo.get();
  } else if (ownUndo_) {
    if (clearSteps) ownUndo_->ClearAll();
    // Redirected before the reset, so that the pointer is not left on a destroyed manager.
    if (gUndo == ownUndo_.get()) gUndo = formerUndo_;
    ownUndo_.reset();
    formerUndo_ = nullptr;
  }
  documentUndo_.reset();
  RefreshUndoMenus();
}

const UndoManager* ModeUndo::Own(const Window* record) const {
  if (record && documentUndo_) return record->document.undo.get();
  return ownUndo_.get();
}

void RefreshUndoMenus() {
  if (!gUndo) return;
  gUndo->UpdateUndoMenu(false);
  gUndo->UpdateRedoMenu(false);
}
