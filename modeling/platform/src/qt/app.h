#pragma once
// The toolkit application behind the layer.

namespace plat::detail {

// Creates the application when none exists yet (off-screen unless a platform
// was chosen) and installs the input interception. False when it cannot.
bool EnsureApplicationForWindows();
void SetUpApplication();
void InstallInputFilter();
void RegisterBuiltinClasses();

}  // namespace plat::detail
