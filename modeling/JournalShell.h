#pragma once
// Gives the journal the shell's event queue, drawing window, notes,
// tooltips, model loads and views.
void InstallJournalShell();
