#pragma once
// The command line: --help and --version for a terminal or a package
// manager's listing, answered without a desktop, and --speak, which starts
// with reading aloud on. Qt's own options (-style, -platform ...) are taken by
// QApplication before this parses.

class QApplication;

// Whether the command line asks for text alone (help or version): it is then
// answered without connecting to any window system.
bool asksForTextOnly(int argc, const char *const *argv);

// Answers --help, --help-all and --version (and refuses unknown options or
// arguments) by printing and ending the process, before any window exists.
// Returns only when the program should start normally, with --speak taken.
void parseCommandLine(QApplication &app);

// The same on Qt's offscreen platform, whatever platform the command line
// names, so that no window system is ever asked: for help and version, and
// where there is no desktop at all. Returns only when the program should
// start normally.
void parseCommandLineOffscreen(int argc, char **argv);
