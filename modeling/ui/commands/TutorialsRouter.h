#pragma once
// The Samples menu and the tutorial sub-menus of the Help menu: each choice
// finds its file again in the installed folders, listed the same way as when
// the menus were built, and opens it.
constexpr short kSamplesMenuId = 250;
constexpr short kTutorialsMenuId = 209;
constexpr short kFirstTutorialMenuId = 210;
constexpr short kLastTutorialMenuId = 249;
constexpr short kTutorialsWebMenuId = 251;

// Opens the sample file of the item (its index in the Samples listing) as a
// new document; an index beyond the listing does nothing.
void DoSamplesMenu(short item);
// Item 0, 1 or 2 of a tutorial sub-menu: its step-by-step document, video or
// model, found by name among the tutorial files; menu 251 opens the
// tutorials' web page.
void DoTutorialsMenu(short menuId, short item);
