#pragma once
// The Edit menu command "Remove Links": cuts the construction links of the
// selected entities after asking, and empties the undo history.
void RemoveLinksCommand();
