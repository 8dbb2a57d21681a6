#pragma once
// The entity a selection entry stands for in the Edit Object dialog.
class EntData;
class SelectSet;

// A solid picked on a feature face stands for the feature's solid; a curve
// a drawing view made stands for the model entity it was made from; any
// other entry for its entity. Null for no selection or an index past its end.
EntData* EntityOfSelectionEntry(const SelectSet* selection, int index);

// The model entity a drawing view's entity was made from; the drawing views
// install it. Without one an owned entity stands for itself.
using AuxViewSourceFn = EntData* (*)(EntData* entity);
void SetAuxViewSourceHook(AuxViewSourceFn fn);
