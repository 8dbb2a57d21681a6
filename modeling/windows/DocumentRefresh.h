#pragma once
// Brings the menus, the data-entry bar and the modeless dialogs up to date
// with the document just opened or reverted.
void RefreshDocumentInterface();
