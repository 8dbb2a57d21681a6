#pragma once
// The fonts that entities use.
class EntData;

// The font id of an entity, or -1 when it has none; installed by the shell
// from the classes that keep fonts (texts). Without it no entity has a font.
using EntityFontQuery = short (*)(EntData* entity);
void SetEntityFontQuery(EntityFontQuery query);

// The font (an id of the font table) of an entity that has one; false and
// -1 otherwise.
bool GetEntityFont(const EntData* entity, short* font);
// Marks every font of the table from the second one on: in use when it is
// the default text or dimension font or a visible entity's font of the
// current list. Answers how many entities marked a font.
int MarkFontsInUse();
