#pragma once
// The one question every command that leaves the current document asks while
// a symbol definition is edited in place: closing a drawing window, opening
// a file, quitting and the other file commands go on only when it answers
// true.
//
// Symbol editing installs what ends its mode; the question itself lives here
// so that the window records below the symbol commands can ask it too.

// True when no symbol is edited. Otherwise asks whether to end the editing;
// on yes the mode is ended and the answer is true, on no it is false.
bool ConfirmEndSymbolEdit();

// Ends symbol edit mode. Without one installed the mode flag is all there
// is to end.
using SymbolEditEnder = void (*)();
void SetSymbolEditEnder(SymbolEditEnder ender);
