#pragma once
// The drawing resources of the shell, made once at start-up and released at
// the end: fill patterns, the font table, the cursor table, cached labels.
void InitShellServices();
void ShutdownShellServices();
