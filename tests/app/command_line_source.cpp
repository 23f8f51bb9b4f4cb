// The program's sources are built into the program alone; the command line
// is one unit of it, compiled here once more so that its rules can be tested
// without starting the windows.
#include "app/command_line.cpp"  // NOLINT(bugprone-suspicious-include)
