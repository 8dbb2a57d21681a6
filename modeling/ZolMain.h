#pragma once
// The application main: builds the program's services in a fixed order, runs
// the main command loop until the program is asked to quit and takes the
// services down again. 0 after a normal run; non-zero when the start-up
// failed or the batch export could not be carried out.
int ZolMain();

// The start-up of ZolMain up to its main loop: -1 when the program is up,
// else the exit code of a start-up that failed or ended the program.
int StartProgram();
// Takes the services of a started program down again.
void StopProgram();
