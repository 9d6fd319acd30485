// The error report every program of the series ends with when a step it
// checks fails: back to text mode, a message box naming the fixed line
// number, the program's source file and the reason, then exit code 1.
#pragma once

// "erreur ligne <line>, fichier <file>: <reason>", then exit(1).
// Nothing is freed: the process is ending anyway.
[[noreturn]] void error_report(int line, const char* file, const char* reason);

// treadmill's own form of the same report: "err <reason>", "ligne <line>",
// "file <file>" on three lines, then exit(1).
[[noreturn]] void error_report_three_lines(const char* reason, int line, const char* file);

// Reason to give when allegro_init() fails: the library's own text, or ours
// when it leaves none (as it does when there is no display).
const char* startup_error();
