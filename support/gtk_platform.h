#pragma once

// The places where GTK behaves otherwise than the platform the program was
// laid out for, made to behave as the layout expects. Each call may be made
// again; it does its work once. Seen with wxWidgets 3.2.2 and GTK 3.24.38
// (Debian 12), under Xvfb alone and under openbox 3.6:
//   useCompactControls, makeChildrenCompact  spin buttons and combo boxes
//   putAcceleratorsBeforeMnemonics           Alt keys of menu items
//   realizeAtNormalSize                      a maximised frame's normal size,
//                                            GTK's layout at 2 x 1 pixels
//   drawPendingNow                           a chosen menu still drawn while
//                                            a command waits
// What the library alone still writes on standard error: nothing in a whole
// session of the program, with or without a window manager.

class wxMenuBar;
class wxTopLevelWindow;
class wxWindow;

// GTK's spin buttons and entry combo boxes come with wide buttons and tall
// paddings and need far more room than the boxes the layout gives them: an
// 80-pixel spin control showed only its "-" and GTK complained at every
// allocation. Puts a compact style for them on the screen, for the ones
// inside windows given to makeChildrenCompact only (and one for every
// scroll bar's thumb). For every spin button and combo box, it reached
// GTK's print dialog (17-pixel "Copies" boxes beside 32-pixel ones) and the
// help window's bookmarks box.
void useCompactControls();

// The spin controls and month combo boxes inside parent get the compact
// style. Call before they are made: they are measured as they are made, and
// a style that GTK is told of later reaches them only once they are shown.
void makeChildrenCompact(wxWindow* parent);

// GTK lets a menu title's mnemonic take its key before an item's accelerator
// with the same key: with the titles "&Action" and "&Print", Alt+A and Alt+P
// opened those menus instead of running "Save &As\tAlt-A" and
// "&Print\tAlt-P". Gives every Alt accelerator of the bar's items the key
// first, whether its item is enabled or not, as the other platform does; the
// titles keep their mnemonics for every other letter.
void putAcceleratorsBeforeMnemonics(wxMenuBar* bar);

// GTK takes a chosen menu down before the item's command runs, but the
// screen loses the menu, and the windows under it are drawn again, only
// from the event loop: a command that waited seconds for the print server
// left the File menu drawn open. Has the server take the menu down and
// draws what waits to be drawn now, taking no input (no other command can
// start meanwhile).
void drawPendingNow();

// A frame maximised before it is first shown has no normal size of its own
// on GTK under a window manager: restoring it gave a 238 x 25 strip with
// the menu bar alone (wx 3.2.2, GTK 3.24.38, openbox 3.6). The library
// makes the window at 2 x 1 pixels while it waits for the window manager
// to tell the frame's border sizes, and GTK first lays the window's
// contents out at that size (the notebook's "Negative content height" and
// "size >= 0" complaints at start). Makes the window at the size it was
// given, where it was placed, so that GTK lays it out at that size and the
// window manager keeps it as a size to restore to; the first restore then
// gives the window the place it was given with the window manager's
// borders inside it, which only the window manager knows once the window
// is shown (openbox's make the window 802 x 625 otherwise). Call before the
// window has children: GTK lays out what the window holds as it is made,
// and controls whose styles are not applied yet measure wider than the
// room they are given (a year spin control's "size >= 0").
void realizeAtNormalSize(wxTopLevelWindow* window);
