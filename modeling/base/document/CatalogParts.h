#pragma once
// Standard parts of the outside catalog built from part scripts: inserted
// into the current drawing, or put in the place of the part with the same
// key. The script file is the catalog's hand-over and is deleted either way.
#include <memory>

class EntData;

// Appends the part to the current drawing in its own undo group and fits
// the view; false, the part gone, when the drawing refuses it.
bool PlaceNewPart(std::unique_ptr<EntData> part);

// Deletes the catalog's hand-over file: a regular file only, never a
// folder, and a link itself rather than what it names.
void DeleteHandedOverFile(const char* path);

// The first solid of the current drawing (not deleted) whose catalog key is
// key; null for none, an empty key or no drawing.
EntData* FindCatalogSolid(const char* key);

// 1 when the script built one part, which is now in the drawing with its
// undo group, named name, carrying the key and protocol given; else 0 and
// the drawing is unchanged.
short InsertPartFromScript(const char* path, const char* key, const char* protocol, const char* name);
// 1 when the script built one part and the drawing held a part with the
// key: the new part takes the old one's place, links, face and edge ids,
// layer, pen and visibility, in one undo group. Else 0, drawing unchanged.
short ChangePartFromScript(const char* path, const char* key, const char* protocol, const char* name);
