#pragma once
// The Pen menu's commands. Each changes the shown, selected entities that
// the attribute applies to, in one undo group, and then refreshes the pen
// menus and palettes; when none qualifies it changes the default pen or fill
// instead, sets that group of check marks and writes the value back to the
// preferences file at once. Unknown menus and items beep four times.
#include <cstdint>

class EntData;

// The dialogs the commands open. Until a dialog exists its seam reports that
// it is not available and answers "cancelled"; tests answer in its place.
struct PenDialogSeams {
  // The pen styles dialog on user style k (0: the whole table).
  void (*penStyles)(int k) = nullptr;
  // The value dialog: true with the value entered.
  bool (*askWeight)(double* weight, const char* unitLabel, const char* prompt) = nullptr;
  // The line-pattern dialog: false when cancelled; it applies the pattern
  // itself and says whether the default pen took it.
  bool (*linePattern)(bool* defaultChanged) = nullptr;
  // The arrow size dialog on the working pen's length and width.
  bool (*arrowSize)(double* length, double* width, bool lengthMixed, bool widthMixed) = nullptr;
  // The hatch command: (0, 0) the dialog, (1, 0) hatch now.
  void (*hatch)(short mode, short options) = nullptr;
};
PenDialogSeams SetPenDialogSeams(const PenDialogSeams& seams);

// Start-up: reads the defaults from the preferences file (a style whose
// values agree with them is taken), loads the pen weights, sets every mark.
void InitPenPalettes();
// Loads the pen weights of the document unit again and renames their items.
void ReloadPenWeights();

void PenMenuCommand(short menuId, short item);
void PenMenuItemCommand(short item);
void PenStyleCommand(short item);
void ApplyPenStyle(std::uint8_t index);
void PenWeightCommand(short item);
void LinePatternCommand(short item);
void PenColorCommand(short item);
void FillColorCommand(short item);
void FillPatternCommand(short item);
void ArrowStyleCommand(short item);
void ToggleStartArrows();
void ToggleEndArrows();
void ArrowSizeCommand();
void RemovePenStyleCommand(short k);
void EditPenStyleCommand(short k);
// 0 (hide) when every selected curve shows that arrowhead, else 1.
short NextArrowShowState(short start);
// Tells once per command that a layer's own colour hides the new colour.
short WarnLayerColor(const EntData* entity);

// The start-up wiring: the default colour setters select their palette cell,
// and the pen palettes follow each closed selection redraw bracket.
void InstallPenHooks();
