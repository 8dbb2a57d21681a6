#pragma once
// The imprint of the skin between two curves on an entity's body.

class EntData;

// The skin between the two curves imprinted on a copy of the entity's
// body, which then replaces the body (recorded for undo first). 1 when the
// skin and the imprint were made; 0, with the body unchanged, otherwise.
// Nothing is reported.
short ImprintSkinOnEntity(EntData* entity, EntData* first, EntData* second);
