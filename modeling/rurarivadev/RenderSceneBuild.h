#pragma once
// What a render's scene build does to the model before its entities are
// handed over.

// Lays the decals of every live render-property record of the current list
// onto that record's material again.
void RND2_ApplyDecalsToAll();
