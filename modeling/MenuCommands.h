#pragma once
// Every menu command ends here: clicked items, shortcut keys and replayed
// journal records.

void DoMenuCommand(short menuId, short item);
// Whether DoMenuCommand can run (menu id, item) yet: the menu bars grey the
// commands it cannot.
bool MenuCommandBuilt(short menuId, short item);
void DoFileMenu(short item);
// Items the program cannot run yet are logged as not available.
void DoEditMenu(short item);
// Fills the current, newly opened drawing window from "StartUP.dat" and
// leaves it unnamed and unmodified.
void LoadStartupTemplate();
bool ConfirmSaveWithOutOfDate();
