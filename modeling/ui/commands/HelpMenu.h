#pragma once
// The Help menu built from the help menu file, with the Tutorials sub-menu
// built from the tutorial files, and the menus of the bar shown while no
// document is open. Each bar builds its own copy from the same files.
#include <cstdint>
#include <string>

class IniFile;
class zolMenu;
class zolMenuBar;

// The most tutorials offered: their menus are 210 to 249.
constexpr int kMaxTutorials = 40;
// The most characters an entry text shows.
constexpr int kHelpTextLimit = 127;

// The Help menu (142): the file's entries, separators and the Tutorials
// sub-menu in file order, then a separator and About (item 128).
zolMenu* BuildHelpMenu();
// The Tutorials menu (209), or null when the Tutorials folder holds no
// tutorial file.
zolMenu* BuildTutorialsMenu();
// The Samples sub-menu (250) with one item per sample model file.
// The Samples sub-menu (menu 250): the model files of the Samples folder,
// each item numbered by its index in the folder.
zolMenu* BuildSamplesMenu();
// A file name as a menu item shows it: each '&' doubled, so that it is no mnemonic.
std::string MenuItemTextOf(const std::string& name);
// Whether a file name ends, in any case, in a native model extension.
bool IsNativeModelName(const std::string& name);
// The entry text of the key in the section: its value, cut to size - 1
// characters, while "UseThese" of [MenuText] is TRUE (the default); the
// default text otherwise.
std::string GetMenuText(const IniFile& ini, const char* section, const char* key, const char* def, int size);

// The short File menu and the Help menu of the no-document bar.
void BuildNoDocumentMenuBar(zolMenuBar* bar);
