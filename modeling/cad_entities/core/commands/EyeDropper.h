#pragma once
// The eye dropper: pick a source entity, then targets; the attributes the
// filter switches allow are copied from the source to each pick of targets
// as one undo group. Ctrl alone opens the filter dialog while the tool runs.
#include <array>
#include <vector>

class EntData;

constexpr int kDropPen = 0;
constexpr int kDropColor = 1;
constexpr int kDropRenderProps = 2;
constexpr int kDropLayer = 3;

// Non-zero copies; all on at program start, kept across tool runs.
std::array<short, 4>& EyeDropperFlags();

void EyeDropperTool();
// The Ctrl hook: state 0 (Ctrl alone) creates or shows the filter dialog; 1.
short OpenEyeDropperFilters(short state);
// Closes and forgets the filter dialog (the tool's end).
void CloseEyeDropperFilters();
// Told after a pending close or quit of a document was carried out.
void MarkDocumentClosed();
// 1 to go on; 0 (with a message in the dialog) when the open dialog has
// every switch off.
short CheckEyeDropperFilters();
void ApplyEyeDropper(EntData* source, EntData* target);
// 1 when the dimension style was copied; 0 for other kinds.
short CopyDimensionStyle(EntData* source, EntData* target);
// Picks of targets applied from the source, each as its own undo group.
void ApplyEyeDropperToPick(EntData* source, const std::vector<EntData*>& targets);
