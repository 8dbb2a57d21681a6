#pragma once
// Rewrites the line ends of a text file in place: every line (ended by a
// carriage return, a line feed or both) is written again followed by the
// given line end. The new text goes into a temporary file of its own in the
// same folder, which takes the file's name only once it is complete; when
// anything fails the file keeps its old content.

// Without force only a one-character line end causes a rewrite (a file with
// CR LF ends needs none). dropEmptyLines leaves out lines with no character.
// True when the file was rewritten.
bool RewriteLineEnds(const char* path, const char* lineEnd, bool force, bool dropEmptyLines);
