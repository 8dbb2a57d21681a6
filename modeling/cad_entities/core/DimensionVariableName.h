#pragma once
// Driving dimensions are named D1, D2, ...: a new one takes the number after
// the largest that any dimension's name carries after its first character.

class EntData;

// Names the entity "D<n>" with n one above that largest number (1 without
// dimensions). False, the name unchanged, when no number is left above it.
bool VariableName(EntData* entity);
