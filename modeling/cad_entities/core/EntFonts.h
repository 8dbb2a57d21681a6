#pragma once
// The fonts that entities use.
class EntData;

// The font (an id of the font table) of an entity that has one: texts,
// dimensions and text decals. The program has no class of these kinds yet,
// so every entity answers false.
bool GetEntityFont(const EntData* entity, short* font);
// Marks every font of the table from the second one on: in use when it is
// the default text font or a visible entity's font of the current list.
// Answers how many entities marked a font.
int MarkFontsInUse();
