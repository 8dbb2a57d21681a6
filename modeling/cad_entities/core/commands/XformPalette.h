#pragma once
// The "XForm:" palette behind item 12 of the main palette: the transform and
// duplicate tools, the entities/features buttons they show in the status
// line, and the Ctrl hook that makes their next step a copy.
class PopUpClass;

extern PopUpClass* gXformPalette;

// The palette's items in palette order.
namespace XformItem {
constexpr short kTranslate = 0, kRotate = 1, kScale = 2, kMirror = 3, kPath = 4, kLinearDuplicate = 5,
                kPolarDuplicate = 6, kSpherical = 7, kCylindrical = 8, kAlign = 9;
constexpr short kCount = 10;
}  // namespace XformItem

// Status-line pictures of the entities and features buttons.
constexpr short kEntitiesPicture = 989;
constexpr short kFeaturesPicture = 988;

// Creates the palette once and attaches it to item 12 of the main palette.
void BuildXformPalette();
// Runs the palette's current tool once, inside the bracket every transform
// tool shares: the entities/features choice before it (and the two buttons
// for the tools that take them) and what the user chose on them after it.
// An item without a tool waits for the next tool choice.
void XformPaletteDispatch();
// The entities and features buttons in a freshly reset status line, the one
// of gCopyType pressed.
void ShowCopyTypeChoice();
// The Ctrl hook of the transform tools: a new press of Ctrl sets CopyFlag
// and shows the prompt without its bracketed tail; the release clears it and
// brings the prompt back. 2 after a new press, else 0.
short XformCopyKeyHook(short state);

// The tool an item runs; the tools install themselves. Without one the item
// waits for the next tool choice. Items outside the palette are ignored.
using XformTool = void (*)();
void SetXformTool(short item, XformTool tool);
XformTool GetXformTool(short item);
