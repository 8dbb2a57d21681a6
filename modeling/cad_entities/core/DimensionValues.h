#pragma once
// What the sketch and equation code read of a dimension (kind 33). The
// dimension class is not part of the program yet: its records stay generic
// entities, so both answers say so once in the log and give nothing.
class EntData;

// The measured value; 0.
double DimensionValue(EntData* dimension, EntData** textItem, short halve);
// The display text into the buffer (emptied); 0.
short DimensionText(EntData* dimension, char* buffer, int size);
