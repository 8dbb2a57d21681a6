#pragma once
// A named view (kind 23, subtype 20) as an entity, made by EntApi::NewView
// for code that builds entities into a list and hands the list over with
// EntApi::AddToModel. It never enters the entity list: the hand-over lists
// its camera among the document's user views and deletes it.
#include "cad_entities/core/EntData.h"
#include "display/view/ViewData.h"

class NamedViewEntity : public EntData {
 public:
  explicit NamedViewEntity(const ViewData& camera);

  // Moves the eye and the reference point, and turns the up direction.
  void Transform(XformRequest request) override;

  ViewData view;
};

// The hand-over hook of EntApi::AddToModel (EntApiHooks::addStoredView): a
// named view made by EntApi::NewView joins the current document's user
// views (AddUserView) and is deleted; any other entity is left (false).
bool HandOverNamedView(EntData* entity);
