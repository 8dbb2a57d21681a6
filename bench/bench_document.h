#pragma once
// A document of the benchmarks' own, made once with its entities, and the
// undoing of what an import round added to it.
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "kernel/Kernel.h"
#include "undo/UndoManager.h"

namespace bench {

struct BenchDocument {
  // make adds the document's entities once it is current.
  explicit BenchDocument(void (*make)()) : layers(true, false) {
    Publish();
    kern::Start();
    make();
  }
  ~BenchDocument() {
    gUndo = nullptr;
    gEntList = nullptr;
    gLayers = nullptr;
    globals = nullptr;
  }
  BenchDocument(const BenchDocument&) = delete;
  BenchDocument& operator=(const BenchDocument&) = delete;
  // Makes it the current document.
  void Publish() {
    globals = &context;
    gEntList = &list;
    gLayers = &layers;
    gUndo = &undo;
  }

  AppContext context;
  EntListClass list;
  LayerClass layers;
  UndoManager undo;
};

// Removes the entities after last and the undo steps, so that every round
// imports into the same document.
inline void RemoveEntitiesAfter(EntData* last) {
  while (gEntList->LastEntity() != last) {
    EntData* added = gEntList->LastEntity();
    gEntList->RemoveEnt(added);
    delete added;
  }
  gUndo->Reset();
}

}  // namespace bench
