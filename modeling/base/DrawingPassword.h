#pragma once
// The password of a protected drawing, asked of the user while a reader opens
// it. Until the shell installs its prompt no password is given. The secret is
// never logged; callers wipe their copy (WipeSecret) once it was used.
#include <string>

// True with the typed text in *password when the user confirmed.
using DrawingPasswordPrompter = bool (*)(std::string* password);
void SetDrawingPasswordPrompter(DrawingPasswordPrompter prompter);

// True with the password upper-cased (ASCII letters, character by character)
// in *answer; false with *answer empty on Cancel or without a prompt.
bool AskDrawingPassword(std::string* answer);

// Overwrites the text's bytes before emptying it.
void WipeSecret(std::string& secret);
