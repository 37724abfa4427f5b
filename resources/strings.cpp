// The string table: every text the program loads by number (ids 800 to 888). The texts are
// Windows ANSI and kept exactly as the program shows them, odd spacing and spelling included.
#include "resources/resources.h"

const STRINGRES stringTable[] = {
    // File commands and program end.
    {800, "Save actual file ?"},
    {801, "Open new file"},
    {802, "Open KDt-file"},
    {803, "Save KDt-file"},
    {804, "Save actual file ?"},
    {805, "Program end"},
    {806, "Error creating file"},
    {807, "File could not be loaded"},

    // Program transfer and zero point.
    {816, "Start"},
    {817, "Cancel"},
    {818, "Take over"},
    {819, "Error while transmissionof data"},
    {820, "Error"},
    {821, "Data transmission finished!"},
    {822, "Data transmission is running... "},
    {831, "OK"},
    {834, "Working on data..."},

    // Labels of the status window.
    {848, "Absolute pos."},
    {849, "Grid pos."},
    {850, "Zero point"},
    {851, "Code rise"},
    {852, "Width"},
    {853, "Range"},
    {854, "1234 5678 90AB CDEF"},
    {855, "right (CW)"},
    {856, "left (CCW)"},

    // Window title after New.
    {864, "ZAVODO"},

    // Monitor window labels and warning.
    {872, "Tracks"},
    {873, "Act. position:"},
    {874, "Zero point:"},
    {875, "Code rise:"},
    {876, "Window too large for complete representation"},

    // Info window.
    {877, "Set track"},
    {878, "Delete track"},
    {879, "Position"},
    {880, "Track"},
    {881, "Change viewing area"},

    // Prompts, hints and errors.
    {882, "Are you sure ?"},
    {883, "Only even numbers for symetric gray-code allowed !"},
    {884, "TIP"},
    {885, "Could not open serial interface. Please choose another one."},
    {886, "Wrong version of file !"},
    {887, "No connection to KDt !"},

    // Help file name.
    {888, "kdt_eng.hlp"},
};
const int stringTableCount = sizeof(stringTable) / sizeof(stringTable[0]);
