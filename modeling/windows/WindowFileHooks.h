#pragma once
// Connects the open and save roads to the drawing windows: a new window for
// an opened file, the window's file record and title, its modified flag, the
// Revert and Save items, the recent-files list and the questions.
void InstallWindowFileHooks();
