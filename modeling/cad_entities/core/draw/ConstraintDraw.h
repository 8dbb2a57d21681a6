#pragma once
// The display of constraint entities: their display points as segment pairs
// or a polyline, an offset's two arrowheads, and markers and handles as for
// any entity.
class DCMClass;

void DrawConstraintGeometry(DCMClass* constraint, short mode);

// Every constraint of the current list takes the application's
// sketch-created byte; then the current view is drawn again.
void RefreshConstraintDisplay();
