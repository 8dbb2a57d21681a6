#pragma once
// Gives the view commands the shell's prompts, value prompt, rubber band,
// point input, tool cursor and redraw.
void InstallViewCommandHooks();
