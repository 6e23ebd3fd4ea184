/*
 * Passes the command line to runMain, whose result becomes the exit code.
 */
#include "desktop/runner.h"

int main(int argc, char** argv) { return chores_desktop::runMain(argc, argv); }
