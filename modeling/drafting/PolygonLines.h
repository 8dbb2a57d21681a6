#pragma once
// A polygon as the two-point lines of its outline, for file versions that
// have no record for it.

class EntData;
class EntListClass;

// Appends one regenerated two-point line per consecutive pair of the
// polygon's display points (n points give n - 1 lines), each with the
// polygon's attributes and layer; nothing is drawn, selected or recorded.
// The lines belong to the caller. Answers 1; 0 without a polygon or list.
int PolygonToLineList(EntData* polygon, EntListClass* list);
