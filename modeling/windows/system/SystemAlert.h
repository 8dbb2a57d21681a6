#pragma once
// Plain system alerts for start-up failures, before the program's own boxes
// and texts exist. The text also goes to standard error, so runs without a
// user see it.

// Kind 1: a warning with one OK button. Shown in a box only once the toolkit
// application exists.
void Alert(int kind, const char* text, const char* caption);
