// The application shell: start-up, message loop and shutdown, the settings file, and the
// main window with its commands and layout.
#pragma once

#include "platform/user.h"

LRESULT CALLBACK MAINWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK ABOUTDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Places the child windows of the main window.
void layoutMainWindow();
