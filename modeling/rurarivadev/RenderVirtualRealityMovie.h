#pragma once
// The render kit's virtual reality movies written through the program's
// movie files.

// Gives the kit the movie writer (done when the render session starts).
void RND2_InstallMovieWriter();
