#pragma once
// The menu items that follow the document and the selection: enabled,
// disabled or checked anew on every call from the selection, the clipboards
// and the file system.
#include <initializer_list>

// 1 after a change of the selection; 0 when documents are opened, activated
// or closed (the selection items then show an empty selection). Nothing
// without a current entity list.
void UpdateDocumentMenus(short selectionChanged);
void UpdateEditSelectionItems();
// mode 1: the check of Show Points follows the selection; else the default.
void UpdateShowPointsCheck(short mode);
// mode 1 follows the selection; anything else as if nothing were selected.
void UpdateSelectionMenus(short mode);
// Whether a visible selected entity is a section surface held by a drawing view.
bool AnySelectedInDrawingView();
void EnableMenuItems(short menuId, std::initializer_list<short> items, bool enable);
