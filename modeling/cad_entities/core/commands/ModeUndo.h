#pragma once
// The undo manager of a mode of its own (sketch mode, symbol edit mode): it
// stands in for the document's manager while the mode is on, in the window
// record of the mode's window, or, without one, as the current manager; the
// document's manager comes back when the mode ends and the mode's steps go.
#include <memory>

class UndoManager;
class Window;

class ModeUndo {
 public:
  ModeUndo();
  ~ModeUndo();
  ModeUndo(const ModeUndo&) = delete;
  ModeUndo& operator=(const ModeUndo&) = delete;

  void TakeOver(Window* record);
  // With clearSteps the mode's steps are cleared before the manager goes.
  void GiveBack(Window* record, bool clearSteps);
  // The mode's manager while it stands in; null otherwise.
  const UndoManager* Own(const Window* record) const;

 private:
  std::unique_ptr<UndoManager> documentUndo_;
  UndoManager* formerUndo_ = nullptr;
  std::unique_ptr<UndoManager> ownUndo_;
};

// The current manager's Undo and Redo items brought up to date.
void RefreshUndoMenus();
