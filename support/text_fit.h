#pragma once

#include <wx/string.h>

#include <functional>

// Message boxes grow with their longest line, and GTK breaks no line inside
// a word: a message naming a plan of a few hundred characters was wider
// than a 1600-pixel screen, the reason for the message off both edges; one
// of 65,534 characters put the box's OK button off the screen. Long names
// are therefore shortened in the middle, keeping both ends.

// How wide a text is, in pixels.
using TextWidth = std::function<int(const wxString&)>;

// The text with its middle given up for one "…", as little as needed to
// be at most maxWidth wide; the text itself when it fits. Head and tail
// keep about as many characters each.
wxString shortenMiddle(const wxString& text, int maxWidth, const TextWidth& width);

// The message with the first occurrence of part shortened in the middle,
// so that the message's widest line is at most maxWidth wide (or part is
// down to its "…").
wxString shortenWithin(const wxString& message, const wxString& part, int maxWidth,
                       const TextWidth& width);

// The widest line of a message box that the screen has room for, with the
// box's margins and frame: three quarters of the width of the display that
// shows the application's top window.
int messageLineLimit();

// The widest line of text in the font message boxes use.
int messageTextWidth(const wxString& text);

// The message, part shortened so the message fits a message box on the
// screen; and a part (a box's caption) shortened the same way.
wxString fitMessage(const wxString& message, const wxString& part);
wxString fitCaption(const wxString& caption);
