#pragma once
// The command line: --help and --version for a terminal or a package
// manager's listing. The program itself takes no options; Qt's own (-style,
// -platform ...) are taken by QApplication before this runs.

class QApplication;

// Answers --help, --help-all and --version (and refuses unknown options or
// arguments) by printing and ending the process, before any window exists.
// Returns only when the program should start normally.
void parseCommandLine(QApplication &app);
