#pragma once
// The program's run: a second start hands its file arguments to the running instance and
// ends; the first makes the application object, starts it up and runs the event loop. An
// exception that escapes start-up or the run is reported with a message and gives a non-zero
// exit status.

int OwlMain(int argc, char** argv);
