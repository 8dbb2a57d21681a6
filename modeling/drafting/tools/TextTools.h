#pragma once
// The text palette (command group of main palette item 7) and its tools:
// texts typed at a point facing the viewer, along a picked curve, at a
// typed angle in their plane, and wrapped in a dragged box. Every tool
// loops until ToolChanged; each text it makes is one undo step.
#include <cstdint>

#include "misc/DataEntryBar.h"

class EntData;
class PopUpClass;
class TextClass;

// The palette's items; item 6 has no button and runs the picture placement
// (PictureToolCommand makes it current).
enum TextToolItem : short { kHorizontalText = 0, kAlongCurveText = 1, kAtAngleText = 2, kBoxText = 3, kPictureItem = 6 };

// The angle of the next "At Angle" text, degrees; the bar's angle field shows it.
extern double gTextAngle;

// What the text tools reach outside their library; every hook may be null.
struct TextToolHooks {
  // The drawing scale of the current sheet view; null: 1.
  double (*sheetScale)() = nullptr;
  // The picture placement asking for a file; null: the file dialog and
  // the placement of the picture tool.
  void (*placePicture)() = nullptr;
};
void SetTextToolHooks(const TextToolHooks& hooks);

// Builds the palette under main palette item 7 (once) and loads the
// default text style from the settings.
void RegisterTextToolPopup();
PopUpClass* TextToolPalette();
// The dispatcher the main loop runs while the text tool is current.
void TextToolLoop();

void HorizontalTextCommand();
void TextBoxCommand();
void AlongCurveTextCommand();
void AtAngleTextCommand();

// Size modes of OnScreenTextEntry.
constexpr short kDialogFontEntry = 1, kDefaultFontEntry = 2, kDefaultFontErased = 4;
// Key code an entry ends with when a press in another window (a palette) ended it.
constexpr std::uint8_t kEndedElsewhere = 1;
constexpr int kScreenTextSize = 256;  // 255 characters and the terminator

// Lets the user type a text at client (x, y) of the current drawing window,
// with an inverting caret. sizeMode: kDialogFontEntry, kDefaultFontEntry,
// kDefaultFontErased (the typed text is erased at the end), any other value
// is the pixel size. out holds kScreenTextSize characters; characters typed
// past 255 are ignored. Ends on a press, Esc, or with stopKeys 1 on Enter
// and key codes 3, 5 and 7; answers the ending key (0 without a view).
std::uint8_t OnScreenTextEntry(short x, short y, short sizeMode, char* out, std::uint8_t stopKeys);
// Draws or erases (drawn twice) the caret one pixel right of the text's end.
void ToggleTextCaret(short x, short y, const char* text, short len);

// The angle field's handler: the field's whole text is a number, read the
// same under every locale; a text bound to the bar takes it as one undo step.
void TextAngleBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);
// Reads a whole field text as a decimal number with "." as the separator.
bool ParseFieldNumber(const char* text, double* value);

// Edits a box text in an edit box over its rectangle; 1 when it changed.
short EditBoxTextInPlace(TextClass* text);
// The in-place editor of the entity edit: takes box texts only.
bool EditTextEntityInPlace(EntData* entity);
