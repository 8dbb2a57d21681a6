#pragma once
// Gives hot buttons the label measure and the view commands of the shell.
void InstallHotButtonHooks();
