#pragma once
// The question asked before a modified document closes.
#include <string>

class FileSpec;

// Text 3988, a blank and the document's name, cut to 200 characters, then " ?".
std::string SaveChangesQuestion(const FileSpec& spec);
// Yes, No or Cancel (plat::IDYES, IDNO, IDCANCEL); 0 when no box could be shown.
int AskSaveChanges(const FileSpec& spec);
