#pragma once
// Installs what the lower libraries ask of the shell: their hook tables, each
// with a headless default until this runs at start-up.
void InstallShellHooks();
// The hooks the application context itself holds (the Ctrl+Shift hook that
// starts a mouse stroke); InstallShellHooks sets them when a context exists,
// and the start-up calls this again once it has made the context.
void InstallContextHooks();
