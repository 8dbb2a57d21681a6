#pragma once
// The entity lock test that editors ask before they change an entity.
class EntData;

// True when the entity may not be changed: the user locked it. With a
// nonzero message flag the caller means to tell the user; this test shows
// nothing itself.
bool EntIsLocked(const EntData* entity, short message);
