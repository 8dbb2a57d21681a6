#pragma once
// The Change Type dialog, which turns the selected entities into entities of
// another kind. The dialog is not built yet: it reports so.

// Runs the dialog on the selected entities of the current list; with nothing
// selected it says so instead. 1 when the dialog ran, 0 otherwise.
short ConvertDlgCommand();
