// Private interface of the control files (qt_control*.cpp): factories and window procedures
// of the built-in classes and the helpers they share.
#pragma once

#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_state.h"

bool qtMakeButton(QtWindow& w, const CREATESTRUCT& cs, QWidget* parentClient);
bool qtMakeEdit(QtWindow& w, const CREATESTRUCT& cs, QWidget* parentClient);
bool qtMakeListBox(QtWindow& w, const CREATESTRUCT& cs, QWidget* parentClient);
bool qtMakeScrollBar(QtWindow& w, const CREATESTRUCT& cs, QWidget* parentClient);
bool qtMakeStatic(QtWindow& w, const CREATESTRUCT& cs, QWidget* parentClient);

LRESULT CALLBACK qtButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK qtEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK qtListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK qtScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK qtStaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Makes the control record of w with its widget (also w.widget) in the dialog font.
QtControl* qtNewControl(QtWindow& w, QtControlKind kind, QWidget* widget);
// Frees the control record on WM_DESTROY (the widget goes with the window).
void qtFreeControl(QtWindow& w);
// WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH on w.text: returns 1 with *result set when msg
// is one of them.
LRESULT qtControlTextMessage(QtWindow& w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
