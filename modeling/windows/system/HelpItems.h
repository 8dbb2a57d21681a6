#pragma once
// Running the items of the help menu file: help pages, web addresses,
// documents and programs of the installed Help folder, and the support
// e-mail. Every path the file names is resolved inside the installed tree
// (base/HelpMenuFile.h); programs start from an argument list, never through
// a shell.
#include <string>

#include "base/SupportMail.h"

class IniFile;

// Carries out the section of the help file; true when an item kind did.
bool ExecuteHelpItem(const char* section);

// Whether the section's kind ("winType", else "Type") equals the kind,
// regardless of case.
bool HelpItemTypeIs(const IniFile& ini, const char* section, const char* kind);

// The item kinds, tried in this order by ExecuteHelpItem.
bool HelpItem_Chm(IniFile& ini, const char* section);
bool HelpItem_Web(IniFile& ini, const char* section);
bool HelpItem_File(IniFile& ini, const char* section);
bool HelpItem_Exe(IniFile& ini, const char* section);
bool HelpItem_SupportMail(IniFile& ini, const char* section);

// Every match of the pattern replaced; a replacement is not searched again.
std::string ReplaceAll(std::string text, const std::string& pattern, const std::string& replacement);
// "gl", "v" and the program version with '_' for '.': "glv8_2_863".
std::string HelpVersionTag();

// A help page of the Help folder; contents false asks for the search page.
bool OpenHelpFile(const std::string& name, bool contents);

// The user's name and company from the preferences, product and version.
void FillUserProductInfo(SupportMail& mail);
// Hands the composed "mailto:" text to the browser.
bool ComposeSupportMail(const SupportMail& mail);

// Whether the text is an "http://" or "https://" address (letter case aside):
// the only addresses help and tutorial entries hand to the browser.
bool IsWebAddress(const std::string& target);
// Opens the address in the browser when it is a web address (logged and
// refused otherwise); false when nothing was opened.
bool OpenWebAddress(const std::string& target);

// Nothing for an empty text; else the shell service.
bool OpenWithBrowserIfAny(const std::string& target);
bool ShellOpenIfAny(const std::string& path);
bool ShellOpenWithParamsIfAny(const std::string& path, const std::string& params);
