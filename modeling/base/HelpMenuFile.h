#pragma once
// The help menu file "help.ini": which keys of its [MenuText] section are
// numbered Help menu items, which are separators and which open sub-menus.
// The menu builder and the item router both take the numbers from here, so
// a choice always runs the entry that the menu showed under its text.
// Also the one rule by which the file's paths are resolved: every path it
// names stays inside the installed tree (the Help folder's parent).
#include <string>
#include <vector>

class IniFile;

enum class HelpEntryKind {
  Item,       // a numbered entry that runs its own section
  Separator,  // a key beginning with "SEPARATOR" (upper case)
  SubMenu,    // the key "Tutorials", or a section whose kind contains "MENU"
  Switch,     // "UseThese": switches the entry texts, no entry of its own
  Dropped,    // an entry past the last item number; logged, never run
};

struct HelpMenuEntry {
  std::string key;
  HelpEntryKind kind = HelpEntryKind::Item;
  short item = 0;  // 1..kLastHelpItem for Item, 0 otherwise
};

constexpr short kLastHelpItem = 127;
constexpr short kHelpAboutItem = 128;

// The full path of "help.ini" in the Help folder.
std::string HelpMenuFilePath();

// The item kind of a section: its "winType", else its "Type"; empty when
// neither is present.
std::string HelpItemKind(const IniFile& ini, const std::string& section);

// The keys of [MenuText] in file order with their kind and item number.
std::vector<HelpMenuEntry> ClassifyHelpMenuEntries(const IniFile& ini);
// The section run by the numbered item; empty when no entry carries it.
std::string HelpSectionOfItem(const IniFile& ini, short item);

// The installed tree that help entries may name: the Help folder's parent,
// with links resolved and a closing '/'; empty when there is none.
std::string HelpInstallRoot();
// A path of the help file's "file" value: relative to the folder of the help
// file ("\" and "/" both separate). Empty (refused) for an absolute path, a
// drive letter, an address, or anything that leaves the installed tree,
// through ".." or a link.
std::string ResolveHelpDocument(const std::string& helpFile, const std::string& value);
// A name of the Help folder ("chm" and "exe" values): empty when refused as
// above or when it leaves the Help folder.
std::string ResolveHelpFolderName(const std::string& value);
// True when the path, links resolved, lies inside the root folder (which ends
// with '/').
bool IsInsideFolder(const std::string& path, const std::string& root);
