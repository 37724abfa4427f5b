// Reading a program the tools are given, shared by kdt and kdt-render: a program file (.KDT)
// or a program text, from a file or from standard input. Uses the platform's file functions.
#pragma once

#include <string>

#include "model/program_text.h"

// A program as the tools take it: the program file (.KDT) or program text at source, or a text
// from standard input for "-". 1 = read into *image (a file also into the global model, as
// its load leaves it); 0 = not, with *error saying why: "SOURCE: reason" or "SOURCE:LINE:
// what is wrong" (standard input named "standard input" and "<stdin>").
int readProgramSource(const std::string& source, ProgramImage* image, std::string* error);
// The same for a program file only: a text is refused, as writing the program back into it
// would lose the text's comments.
int readProgramFileOnly(const std::string& path, ProgramImage* image, std::string* error);
