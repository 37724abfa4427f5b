// The string table, ids 800 to 888.
#include "resources/resources.h"

const STRINGRES stringTable[] = {
    {888, "kdt_eng.hlp"},
};
const int stringTableCount = sizeof(stringTable) / sizeof(stringTable[0]);
