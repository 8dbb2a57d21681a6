#pragma once
// Installs what the lower libraries ask of the shell: their hook tables, each
// with a headless default until this runs at start-up.
void InstallShellHooks();
