#pragma once
// The display going away under the running program. The toolkit ends the
// process the moment it finds its display connection broken, by exit(),
// whose static destructors tear down the window table and the toolkit's
// state under code still running: instead, the layer learns of it from the
// toolkit's own warning, just before, runs the program's handler with
// everything still in place, and ends the process at once, without static
// destructors (exit status 1). The kernel then frees the instance lock.
namespace plat {

using DisplayLostHandler = void (*)();

// The handler runs once, on the main thread, with no display behind the
// windows: it must not show, paint or wait on the toolkit. Null: the process
// just ends.
void SetDisplayLostHandler(DisplayLostHandler handler);

// True once the display connection was found broken.
bool DisplayLost();

}  // namespace plat
