#pragma once
// The desktop's side of the file associations: for each file type to open
// with the program a shared-mime-info package (its file name pattern), one
// desktop entry of the program listing those types, the program as their
// default application in mimeapps.list, then the desktop's MIME database
// brought up to date. Types no longer wanted lose what an earlier
// registration made for them. Everything goes below the user's own XDG
// folders; nothing outside them is touched.
#include <cstdint>
#include <string>
#include <vector>

struct DesktopFileType {
  std::string extension;  // without its dot: "pn"
  std::string mimeType;   // "application/x-duzevuru-pn"
  std::string comment;    // shown by file managers
  bool wanted = false;
};

struct DesktopAssociationPlan {
  // The program file the entry starts (%f: the file opened).
  std::string program;
  // The entry's name ("<name>.desktop") and what file managers call it.
  std::string entryName;
  std::string title;
  // The icon: a PNG picture written into the user's icon theme folder under
  // entryName; none: the entry names no icon.
  std::vector<std::uint8_t> iconPng;
  std::vector<DesktopFileType> types;
  // The folders; empty: $XDG_DATA_HOME (else ~/.local/share) and
  // $XDG_CONFIG_HOME (else ~/.config).
  std::string dataHome;
  std::string configHome;
  // The database program run last; empty: "update-mime-database" on the
  // search path. A missing program is reported, the rest stays written.
  std::string updateProgram;
};

struct DesktopAssociationResult {
  bool ok = false;
  // What failed, one line per step; empty when every step worked.
  std::vector<std::string> failures;
};

DesktopAssociationResult RegisterDesktopAssociations(const DesktopAssociationPlan& plan);

// The program file as a desktop entry's Exec line takes it: in double quotes
// with '"', '`', '$' and '\' escaped, '%' doubled.
std::string DesktopExecQuoted(const std::string& program);
