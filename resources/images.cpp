// Icons "ICON_1" and "ICON_2" and the cursors of the track diagram, drawn as rows of
// characters. Cursors: '#' black, '.' white, ' ' transparent; all are 32 x 32 monochrome
// with the hot spot at the top left corner (0, 0), where the arrows have their tips.
#include "resources/resources.h"

namespace {

// Icon colours: the diagram's default track-on and track-off colours, grey disc, red pointer.
const char iconPaletteChars[] = "KWGCBR";
// Runs parallel to iconPaletteChars: the colour of a character stands at the character's own
// index. 'C', for example, is at index 3 and so means RGB(0, 192, 192). The image entries pass the
// two arrays without a colour count, so a character and its colour must be added, removed or moved
// together. The space has no entry here, although both icons use it around the disc.
const COLORREF iconPaletteColors[] = {RGB(0, 0, 0),   RGB(255, 255, 255), RGB(192, 192, 192),
                                      RGB(0, 192, 192), RGB(0, 0, 192),   RGB(255, 0, 0)};

// ICON_1, the program icon: a cam disc with its raised lobe and the shaft hole.
const char* const icon1Rows[] = {
    "                                ",
    "             KKKKKK             ",
    "           KKCCCCCCKK           ",
    "         KKCCCCCCCCCCKK         ",
    "        KKCCCCCCCCCCCCKK        ",
    "        KCCCCCCCCCCCCCCK        ",
    "       KCCCCCCCCCCCCCCCCK       ",
    "       KCCCCCCCCCCCCCCCCK       ",
    "      KCCCCCCCCCCCCCCCCCCK      ",
    "      KCCCCCCCCCCCCCCCCCCK      ",
    "      KCCCCCCCCCCCCCCCCCCK      ",
    "      KCCCCCCCCCCCCCCCCCCK      ",
    "      KCCCCCCCCCCCCCCCCCCK      ",
    "      KCCCCCCCKKKKCCCCCCCK      ",
    "      KCCCCCCKKWWKKCCCCCCK      ",
    "      KCCCCCCKWWWWKCCCCCCK      ",
    "      KCCCCCCKWWWWKCCCCCCK      ",
    "      KCCCCCCKKWWKKCCCCCCK      ",
    "      KCCCCCCCKKKKCCCCCCCK      ",
    "      KCCCCCCCCCCCCCCCCCCK      ",
    "       KCCCCCCCCCCCCCCCCK       ",
    "       KCCCCCCCCCCCCCCCCK       ",
    "        KCCCCCCCCCCCCCCK        ",
    "         KCCCCCCCCCCCCK         ",
    "          KKCCCCCCCCKK          ",
    "            KKKKKKKK            ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// ICON_2: the program on a disc as the monitor shows it, tracks as rings, with the
// pointer at the actual position.
const char* const icon2Rows[] = {
    "                                ",
    "            KKKKKKKK            ",
    "         KKKCCCCCCCCKKK         ",
    "        KKCCCCCCCCCCCCKK        ",
    "      KKCCCCCCCCCCCCCCCCKK      ",
    "     KKCCCCCCGGGGGGCCCCCCKK     ",
    "    KKCCCCGGGCCCBBBGGGCCCRRK    ",
    "    KCCCCGGCCCCCBBBBBGGCRRCK    ",
    "   KCCCCGCCCCCCCBBBBBBBRRCCCK   ",
    "  KKBCCGCCCCCGGGGGGBBBRRGCCBKK  ",
    "  KBBBGGCCCCGGWWWWGGBRRBGGBBBK  ",
    "  KBBBGCCCCGWWWWWWWWRRBBBGBBBK  ",
    " KBBBBGCCCGWWWWWWWWRRGBBBGBBBBK ",
    " KBBBGCCCGGWWWWWWWRRWGGBBBGBBBK ",
    " KBBBGCCCGWWWWWWWRRWWWGBBBGBBBK ",
    " KBBBGCCCGWWWWWWRRWWWWGBBBGBBBK ",
    " KBBBGCCCGWWWWWWRRWWWWGBBBGBBBK ",
    " KBBBGCCCGWWWWWWRWWWWWGBBBGBBBK ",
    " KBBBGCCCGGWWWWWWWWWWGGBBBGBBBK ",
    " KBBBBGCCCGWWWWWWWWWWGBBBGBBBBK ",
    "  KBBBGCCCCGWWWWWWWWGBBBBGBBBK  ",
    "  KBBBGGCCCCGGWWWWGGBBBBGGBBBK  ",
    "  KKBBBGCCCCCGGGGGGBBBBBGBBBKK  ",
    "   KBBBCGCCCCBBBBBBBBBBGBBBBK   ",
    "    KBCCCGGCCBBBBBBBBGGBBBBK    ",
    "    KKCCCCGGGBBBBBBGGGBBBBKK    ",
    "     KKCCCCCCGGGGGGCCCBBBKK     ",
    "      KKCCCCCCCCCCCCCCCBKK      ",
    "        KKCCCCCCCCCCCCKK        ",
    "         KKKCCCCCCCCKKK         ",
    "            KKKKKKKK            ",
    "                                ",
};

// Cursor 106, setting an area: an arrow above a bar with black ends and a chequered middle.
const char* const cursorSetRows[] = {
    "#                               ",
    "##                              ",
    "#.#                             ",
    "#..#                            ",
    "#...#                           ",
    "#....#                          ",
    "#.....#                         ",
    "#......#                        ",
    "#.......#                       ",
    "#........#                      ",
    "#.....#####                     ",
    "#..#..#                         ",
    "#.# #..#                        ",
    "##  #..#                        ",
    "#    #..#                       ",
    "     #..#                       ",
    "      ##                        ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    " ############################## ",
    " ##########.#.#.#.#.########### ",
    " ###########.#.#.#.#.########## ",
    " ##########.#.#.#.#.########### ",
    " ###########.#.#.#.#.########## ",
    " ##########.#.#.#.#.########### ",
    " ###########.#.#.#.#.########## ",
    " ##########.#.#.#.#.########### ",
    " ############################## ",
    "                                ",
    "                                ",
};

// Cursor 107, deleting an area: an arrow above a bar with chequered ends and a black middle.
const char* const cursorDeleteRows[] = {
    "#                               ",
    "##                              ",
    "#.#                             ",
    "#..#                            ",
    "#...#                           ",
    "#....#                          ",
    "#.....#                         ",
    "#......#                        ",
    "#.......#                       ",
    "#........#                      ",
    "#.....#####                     ",
    "#..#..#                         ",
    "#.# #..#                        ",
    "##  #..#                        ",
    "#    #..#                       ",
    "     #..#                       ",
    "      ##                        ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    " ############################## ",
    " ##.#.#.#.#############.#.#.#.# ",
    " #.#.#.#.#############.#.#.#.## ",
    " ##.#.#.#.#############.#.#.#.# ",
    " #.#.#.#.#############.#.#.#.## ",
    " ##.#.#.#.#############.#.#.#.# ",
    " #.#.#.#.#############.#.#.#.## ",
    " ##.#.#.#.#############.#.#.#.# ",
    " ############################## ",
    "                                ",
    "                                ",
};

// Cursor 108, choosing the viewing range: a magnifying glass with a plus sign.
const char* const cursorViewRows[] = {
    "                                ",
    "                                ",
    "       #######                  ",
    "     ###.....###                ",
    "    ##.........##               ",
    "   ##...........##              ",
    "  ##.............##             ",
    "  #.......#.......#             ",
    " ##.......#.......##            ",
    " #........#........#            ",
    " #........#........#            ",
    " #....#########....#            ",
    " #........#........#            ",
    " #........#........#            ",
    " ##.......#.......##            ",
    "  #.......#.......#             ",
    "  ##.............##             ",
    "   ##...........###             ",
    "    ##.........#####            ",
    "     ###.....#######            ",
    "       #######  #####           ",
    "                 #####          ",
    "                  #####         ",
    "                   #####        ",
    "                    #####       ",
    "                     #####      ",
    "                      #####     ",
    "                       #####    ",
    "                        ####    ",
    "                         ##     ",
    "                                ",
    "                                ",
};

// The fields are the name, the cursor flag, width and height, the hot spot, the rows and the
// palette. The rows are passed as a bare pointer, so 32 x 32 is a promise that icon1Rows holds 32
// strings of 32 characters; a missing or short row would make a reader run past the end. Counting
// from 0, row 14 has 'W' in columns 15 and 16, which is palette index 1, white: the top of the
// shaft hole. This icon uses just K, W and C.
const IMAGERES icon1 = {"ICON_1", FALSE, 32, 32, 0, 0, icon1Rows, iconPaletteChars, iconPaletteColors};
// Shares the palette with icon1, so a changed colour shows in both icons. This drawing uses all
// six characters. The red pointer runs from columns 25 and 26 of row 6, just inside the rim, down
// to its tip at column 16 of row 17, counting from 0. The later rows are drawn without it, so
// moving the pointer means filling the old cells with the ring colours beneath.
const IMAGERES icon2 = {"ICON_2", FALSE, 32, 32, 0, 0, icon2Rows, iconPaletteChars, iconPaletteColors};
// Cursors are identified by number, not by a string: MAKEINTRESOURCE packs the id into the name
// field, so code that loads this cursor must pass the same constant from resources.h. The palette
// pointers are null because the rows use just '#', '.' and the space, whose meaning is fixed for
// cursors. The hot spot 0, 0 is the '#' in the first row, the tip of the arrow. The chequered
// middle comes from shifting the dots one column in every other row: they start at column 11 in
// row 22 and at column 12 in row 23.
const IMAGERES cursorSet = {MAKEINTRESOURCE(kCursorSet), TRUE, 32, 32, 0, 0, cursorSetRows, nullptr, nullptr};
// The arrow is the same as in cursorSetRows, rows 0 to 16, so the two cursors point alike and
// differ only inside the bar, rows 22 to 28. A change to the arrow or its tip has to be made in
// both drawings, or the pointer would seem to jump when one cursor replaces the other.
const IMAGERES cursorDelete = {MAKEINTRESOURCE(kCursorDelete), TRUE, 32, 32, 0, 0, cursorDeleteRows, nullptr, nullptr};
// Keeps the hot spot of the two arrows, so switching to the magnifying glass does not shift the
// point the mouse reports. That point is the blank top left corner of the drawing; the middle of
// the plus sign lies at column 10, row 11, counting from 0.
const IMAGERES cursorView = {MAKEINTRESOURCE(kCursorView), TRUE, 32, 32, 0, 0, cursorViewRows, nullptr, nullptr};

}  // namespace

// The nullptr is the only mark of the end: countImages walks up to it and gets 5 from this list. A
// new icon or cursor must be entered before it, or it never reaches the platform. The array needs
// the extern declaration in resources.h, since a const array would otherwise be private to its
// source file.
const IMAGERES* const imageResources[] = {&icon1, &icon2, &cursorSet, &cursorDelete, &cursorView, nullptr};
