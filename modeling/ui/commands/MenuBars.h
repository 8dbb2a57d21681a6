#pragma once
// The program's two menu bars, built in code once at start-up: the main bar
// (id 1) and the no-document bar (id 2). Every item carries the command id
// menu id * 256 + item number and hands (menu id, item) to the menu command
// handler given when the bars were built.
#include <cstdint>
#include <string>

#include "ui/zolMenuBar.h"

using MenuCommandHandler = void (*)(short menuId, short item);

extern zolMenuBar* gNoDocumentMenuBar;

// Whether the handler can run command (menu id, item): those it cannot run
// yet are greyed when the bars are built.
using MenuCommandProbe = bool (*)(short menuId, short item);

// A second call changes nothing while the bars exist. Without a probe every
// command stays as its menu's builder left it.
void BuildMenuBars(MenuCommandHandler handler, MenuCommandProbe built = nullptr);
// Greys the items of `menu` and its sub-menus that reach the handler through
// MenuCommandCallback and whose command `built` says cannot run; items with a
// callback of their own decide for themselves.
void GreyMenuCommands(zolMenu* menu, MenuCommandProbe built);
void DestroyMenuBars();
// The handler the bars were built with; none before they are built.
MenuCommandHandler CurrentMenuCommandHandler();
// The probe the bars were built with, for menus filled later; may be none.
MenuCommandProbe CurrentMenuCommandProbe();
// The callback of the items: (menu id, item number) to the handler; 1.
std::int16_t MenuCommandCallback(std::intptr_t menuId, std::intptr_t item);
// Makes the bar the frame window's menu, with the accelerators of every
// menu built so far; the other bar stops being shown.
bool ShowMenuBar(zolMenuBar* bar);
// The bar attached to the frame window, none before the first show.
zolMenuBar* ShownMenuBar();
// Makes the frame show the document bar while a drawing window is open and
// the no-document bar otherwise (base/MenuState.h).
void InstallDocumentMenuBars();

// A menu entry's text: as given when it has a mnemonic ('&'), else with one
// before its first letter or digit.
std::string MenuEntryText(const char* text);

// Appends item number `item` of menu `menuId`, titled by language text
// `textId` (the English name when the language file lacks it).
void AddMenuCommand(zolMenu* menu, short menuId, short item, std::uint32_t textId, const char* englishName,
                    std::uint8_t accelLetter = 0, std::uint8_t accelModifiers = 0);
// Items first..last with consecutive text ids from firstText.
void AddMenuCommandRun(zolMenu* menu, short menuId, short first, short last, std::uint32_t firstText);
// A new sub-menu with command base menuId * 256, titled like an item.
zolMenu* NewMenu(short menuId, std::uint32_t textId, const char* englishName);
