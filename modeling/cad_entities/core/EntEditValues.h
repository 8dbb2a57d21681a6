#pragma once
// How the Edit Object dialog's common page reads and writes the values all
// entities share: the list items that stand for the display level and the
// arrow ends, which entities bring a line pen or follow the drawing scale,
// and the list of line weights the page offers.
#include <cstdint>
#include <vector>

class EntData;

// The display level list of the page: items 0 to 4 stand for levels 4, 5,
// 3, 2 and 1. A level outside 1..5 shows item 0.
int EditLevelItem(int level);
int EditLevelOfItem(int item);

// Arrow end items 0..7 from the pen's flag bit and 7-bit value: a clear flag
// or an unknown value is item 0 (none).
int ArrowEndItem(bool flag, int value);
// The value an item writes; the flag is set exactly when it is not 4.
std::uint8_t ArrowEndValueOfItem(int item);

// Curves and polygons are drawn with a line pen.
bool HasLinePen(const EntData* entity);
// An owned entity whose sizes may follow its sheet's drawing scale: one with
// a line pen, a text, a note, a dimension, a drawing view or a hatch.
bool ScalesWithDrawing(const EntData* entity);
// Whether the entity follows the drawing scale now (the header keeps the
// opposite bit).
bool FollowsDrawingScale(const EntData* entity);

// One line weight of the weight list: a weight below -1e-6 is a width in
// inches stored negative, a weight of 1 or more a width in pixels.
struct PenWeightChoice {
  std::int16_t places = 3;
  float weight = 0;
};
// Two negative weights match within 1e-6, two pixel weights by their whole
// pixels.
bool PenWeightsMatch(float a, float b);
// Adds the weight unless it is between the two kinds or already listed;
// true when it was added.
bool AddPenWeightChoice(std::vector<PenWeightChoice>& list, std::int16_t places, float weight);
// Widths first, thinnest first; then pixel weights, smallest first.
void SortPenWeightChoices(std::vector<PenWeightChoice>& list);
// The index of the listed weight that matches, -1 when none.
int FindPenWeightChoice(const std::vector<PenWeightChoice>& list, float weight);

// Records the entity's name in the open undo group before it is renamed
// (the header record does not hold the name); nothing without a recorder.
void RecordNameForUndo(EntData* entity);
