#pragma once
// The view's content in place of the document's entity list, for drawing or
// rendering it through the view's camera. The content entities lose their
// owner meanwhile, so that the list's draw loop takes them. However the
// work ends, the destructor gives the linked entities back their owner and
// restores the entity list and the current view.
#include "base/zolList.h"

class AuxViewClass;
class EntListClass;
class ViewClass;

class TemporaryContentList {
 public:
  // markSurfaces: surfaces of subtype 10 get the drawing-view mark; drawing:
  // the section generation runs as the second pass.
  TemporaryContentList(AuxViewClass& view, bool markSurfaces, bool drawing);
  ~TemporaryContentList();
  TemporaryContentList(const TemporaryContentList&) = delete;
  TemporaryContentList& operator=(const TemporaryContentList&) = delete;

  // False when the list could not be made (nothing was replaced).
  bool Active() const { return list_ != nullptr; }

 private:
  AuxViewClass& view_;
  EntListClass* savedList_;
  ViewClass* savedView_;
  EntListClass* list_ = nullptr;
  zolList collected_;
};
