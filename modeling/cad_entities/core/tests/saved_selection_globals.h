#pragma once
// For fixtures that make documents and selection sets of their own current:
// keeps the program's context, list and selection set and gives them back.
// Meanwhile a context of its own, without a drawing window, is current.
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"

class SavedSelectionGlobals {
 public:
  SavedSelectionGlobals() {
    globals = &context_;
    context_.CurDrawWindow = -1;
  }
  ~SavedSelectionGlobals() {
    globals = savedGlobals_;
    gEntList = savedList_;
    gSelect = savedSelect_;
  }
  SavedSelectionGlobals(const SavedSelectionGlobals&) = delete;
  SavedSelectionGlobals& operator=(const SavedSelectionGlobals&) = delete;

 private:
  AppContext* savedGlobals_ = globals;
  EntListClass* savedList_ = gEntList;
  SelectSet* savedSelect_ = gSelect;
  AppContext context_;
};
