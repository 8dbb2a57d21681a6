#pragma once
// The current document of a fuzz run: entities, layers, undo, variables and views, made
// fresh for each input and torn down after it, with the kernel started and
// message boxes silenced once.
#include <memory>

#include "base/DocumentVariables.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "undo/UndoManager.h"

class FuzzDocument {
 public:
  FuzzDocument();
  ~FuzzDocument();
  FuzzDocument(const FuzzDocument&) = delete;
  FuzzDocument& operator=(const FuzzDocument&) = delete;

  // Starts the kernel and silences messages; once per process.
  static void StartProcess();

 private:
  std::unique_ptr<EntListClass> list_;
  std::unique_ptr<LayerClass> layers_;
  std::unique_ptr<UndoManager> undo_;
  std::unique_ptr<EquationList> variables_;
};
