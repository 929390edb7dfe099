#pragma once
//------------------------------------------------------------------------------
//  Message boxes for notices and fatal errors: a modal box where a display
//  exists, standard error otherwise (headless runs, tests, CI).
//------------------------------------------------------------------------------

namespace platform
{
enum class MessageBoxIcon
{
    Information,
    Error,
};

// Shows text in a modal box captioned caption, kept above other windows; blocks until the
// user closes it. Without a display the caption and text go to standard error.
void ShowMessageBox(const char* caption, const char* text, MessageBoxIcon icon);
// The caption and text as one line on standard error, for whoever started the program from a
// terminal, with no box: what a box would say needlessly, such as that another copy's window
// was raised.
void PrintNotice(const char* caption, const char* text);

// Set by the window layer while a main window exists, so that a box is not hidden behind a
// full-screen window; null clears it.
using MainWindowMinimizer = void (*)();
void SetMainWindowMinimizer(MainWindowMinimizer minimizer);
// Minimises the main window through the minimizer, when one is set.
void MinimizeMainWindow();
}
