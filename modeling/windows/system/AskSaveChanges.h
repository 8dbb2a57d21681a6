#pragma once
// The question asked before a modified document closes.
#include <string>

// Text 3988, a blank and the document's name as its title shows it, cut to
// 200 characters, then " ?".
std::string SaveChangesQuestion(const std::string& documentName);
// Yes, No or Cancel (plat::IDYES, IDNO, IDCANCEL); 0 when no box could be shown.
int AskSaveChanges(const std::string& documentName);
