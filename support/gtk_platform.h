#pragma once

// The places where GTK behaves otherwise than the platform the program was
// laid out for, made to behave as the layout expects. Each call may be made
// again; it does its work once.

class wxMenuBar;

// GTK's spin buttons and entry combo boxes come with wide buttons and tall
// paddings and need far more room than the boxes the layout gives them: an
// 80-pixel spin control showed only its "-" and GTK complained at every
// allocation. Puts a compact style for them (and for scroll bars) on the
// screen, before the first of them is measured.
void useCompactControls();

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
