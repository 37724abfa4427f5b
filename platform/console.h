// The text console of programs without a window (kdt): whether an output stream goes to a
// terminal, so that progress is drawn only where a person watches it. Our extension.
#pragma once

// 1 when stream (1 standard output, 2 standard error) is a terminal, 0 otherwise.
int ConsoleIsTerminal(int stream);
