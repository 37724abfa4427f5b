// Win16-style GDI: device contexts on each window's backing image, mapping modes, pens,
// brushes, fonts, drawing, regions, raster operations and text.
// Pixel conventions: Rectangle/Ellipse/Pie/Arc bounding boxes exclude right and bottom;
// Pie and Arc run counter-clockwise from the first radial point to the second; LineTo leaves
// out its end point; nothing is antialiased, so R2_NOT drawn twice restores every pixel.
#pragma once

#include "platform/types.h"

// ---- Device contexts ----------------------------------------------------------------------
// A DC on the window's client area (drawing outside WM_PAINT); 0 on failure.
HDC GetDC(HWND hwnd);
// Releases a DC from GetDC; the objects selected into it are not deleted. 1 = released.
// What the DC drew is put on the display the next time messages are taken (only that
// part of the window is sent again).
int ReleaseDC(HWND hwnd, HDC hdc);
// Puts what the released DCs and ended paints drew on the display now, instead of the next
// time messages are taken. TRUE.
BOOL GdiFlush();
// Saves the DC's state; returns a level for RestoreDC, 0 on failure.
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int savedLevel);

// ---- Mapping ------------------------------------------------------------------------------
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// Returns the previous mode, 0 on failure. Only MM_TEXT and MM_ANISOTROPIC are supported.
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
// Each returns the previous value packed as MAKELONG(x, y).
DWORD SetWindowOrg(HDC hdc, int x, int y);
DWORD SetWindowExt(HDC hdc, int x, int y);
DWORD SetViewportOrg(HDC hdc, int x, int y);
DWORD SetViewportExt(HDC hdc, int x, int y);
// Logical to device points and back, in place; FALSE on failure.
BOOL LPtoDP(HDC hdc, POINT* points, int count);
BOOL DPtoLP(HDC hdc, POINT* points, int count);

// ---- Objects ------------------------------------------------------------------------------
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16

#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

// Width 0 is one device pixel whatever the mapping. 0 on failure.
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// Height in logical units of the DC it is selected into (negative: character height).
// "Helv" is a bold sans face; a height below its smallest size gives its smallest size.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName);
// Stock objects are never deleted.
HGDIOBJ GetStockObject(int object);
// Selects a pen, brush, font or (as SelectClipRgn) region; returns the previous object of
// that kind, 0 on failure.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Deletes a pen, brush, font or region; FALSE for stock objects and unknown handles.
BOOL DeleteObject(HGDIOBJ object);

// ---- Attributes ---------------------------------------------------------------------------
#define TRANSPARENT 1
#define OPAQUE 2

#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Each returns the previous value.
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);
// Supported: R2_COPYPEN, R2_NOT, R2_BLACK, R2_WHITE, R2_NOP, R2_XORPEN.
int SetROP2(HDC hdc, int mode);
int GetROP2(HDC hdc);

// ---- Drawing ------------------------------------------------------------------------------
// Outline with the pen, inside with the brush; right and bottom excluded.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// Fills with the brush, no outline; right and bottom excluded (coordinates are logical).
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC hdc, const RECT* rect);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
// Sector counter-clockwise from the radial through (x1, y1) to the one through (x2, y2).
BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
// Arc counter-clockwise; equal start and end radials give the full ellipse.
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
// Moves the current position; returns the previous one as MAKELONG(x, y).
DWORD MoveTo(HDC hdc, int x, int y);
BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
// Line from the current position to (x, y), the end point left out; moves there.
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);
BOOL Polygon(HDC hdc, const POINT* points, int count);
void SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);

// ---- Text ---------------------------------------------------------------------------------
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP 0x0100
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800

// Text with its top-left at (x, y), in the text colour, background per SetBkMode.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
// Text formatted in the rectangle (count -1: zero-terminated); returns its height (logical).
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format);
// Width and height of the text in logical units, packed as MAKELONG(cx, cy).
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size);

// ---- Regions ------------------------------------------------------------------------------
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// Regions are in device coordinates; right and bottom excluded. 0 on failure.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
// dest = src1 op src2; returns the kind of the result region, ERROR on failure.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
// Clips the DC's drawing to a copy of the region (0 = no clipping); returns the kind of the
// clip region, ERROR on failure.
int SelectClipRgn(HDC hdc, HRGN region);
BOOL PtInRegion(HRGN region, int x, int y);

// ---- Documents: printer, PDF, SVG and PNG device contexts -------------------------------
// A document DC draws like a window's DC, in device units whose size GetDeviceCaps gives.
// Printers and PDF files count 96 units per inch of paper (the page is the whole sheet of
// paper, margins are the caller's), SVG and PNG pictures count pixels. Pages are drawn
// between StartPage and EndPage inside StartDoc and EndDoc; drawing outside a page draws
// nothing. A PNG picture starts white. A PDF, SVG or PNG file is written at EndDoc.
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11

// Set-up of a printer or picture; fields left 0 take the defaults (portrait A4, the system's
// default printer, a picture of 1600 x 1000 pixels).
struct DEVMODE {
  char dmDeviceName[64];     // printer name, empty for the default printer
  WORD dmSize;               // sizeof(DEVMODE)
  short dmOrientation;       // DMORIENT_*
  short dmPaperSize;         // DMPAPER_*
  DWORD dmPelsWidth;         // picture width in pixels (SVG, PNG)
  DWORD dmPelsHeight;        // picture height in pixels (SVG, PNG)
};

struct DOCINFO {
  int cbSize;                // sizeof(DOCINFO)
  LPCSTR lpszDocName;        // title of the document (PDF and SVG metadata, print queue)
  LPCSTR lpszOutput;         // a printer DC prints into this PDF file instead (0: the printer)
};

#define HORZRES 8            // width of the page in device units
#define VERTRES 10           // height of the page in device units
#define LOGPIXELSX 88        // device units per inch, across
#define LOGPIXELSY 90        // device units per inch, down
#define SP_ERROR (-1)

// A document DC: driver "PDF", "SVG" or "PNG" writing into the file output (device unused),
// set up by init (may be 0). 0 on failure (unknown driver, no output).
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODE* init);
// Frees a document DC (a document still open is aborted first); FALSE for other DCs.
BOOL DeleteDC(HDC hdc);
// A device capability (HORZRES, VERTRES, LOGPIXELSX, LOGPIXELSY); 0 for unknown indexes.
// Window DCs report their client size and 96 units per inch.
int GetDeviceCaps(HDC hdc, int index);
// Starts the document (the print job; a PDF, SVG or PNG file is built in memory until EndDoc);
// > 0 = started, SP_ERROR on failure.
int StartDoc(HDC hdc, const DOCINFO* info);
// Starts and ends a page; > 0 = done, SP_ERROR on failure (an SVG or PNG has one page).
int StartPage(HDC hdc);
int EndPage(HDC hdc);
// Finishes the document (sends the job; a file is put in place as WriteFileContents does, so
// a failed write leaves an older file whole); > 0 = written, SP_ERROR when the file could
// not be written, with the reason for GetFileErrorText.
int EndDoc(HDC hdc);
// Abandons the document: the job is cancelled, a printer's PDF file begun is removed; a PDF,
// SVG or PNG file of a document DC is left untouched. > 0 = done.
int AbortDoc(HDC hdc);
