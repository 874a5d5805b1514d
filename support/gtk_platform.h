#pragma once

// Every place where GTK (or the library on GTK) behaves otherwise than the
// platform the program was laid out for, and what the program does about
// it. All seen with wxWidgets 3.2.2 and GTK 3.24.38 on Debian 12, under Xvfb
// alone and under openbox 3.6 (the entries that need a window manager say
// so). Each call of this file may be made again; it does its work once.
//
// In this file:
//   useCompactControls, makeChildrenCompact  spin buttons and combo boxes too
//       big for their boxes -> a compact style (called from planner/startup.cpp
//       OnInit, planner/pages.cpp, calendar/month_year_controls.cpp)
//   putAcceleratorsBeforeMnemonics  a menu title's mnemonic takes an item's
//       Alt key -> the item gets the key first (planner/startup.cpp
//       C01_buildFrameAndMenus)
//   realizeAtNormalSize  a frame maximised before it is shown has no normal
//       size under openbox 3.6, and GTK lays it out at 2 x 1 first -> the
//       window is made at its given size (C01_buildFrameAndMenus; the help
//       frame in planner/help_window.cpp HelpController::CreateHelpFrame, the
//       preview frame in report/report_output.cpp VORKP_previewReport)
//   keepOuterSize  a window realised before the window manager has told its
//       borders under openbox 3.6 grows by them (the help window's saved
//       size by 2 x 25 each session) -> takes back the size it was given,
//       borders inside (the help and preview frames, as above)
//   frameOnScreen  the library's rectangle of a frame maximised at start
//       puts it a title bar lower than it stands -> read from the window
//       manager's frame (report/report_output.cpp PreviewFrame::DoCentre)
//   tellWindowManagerModal  a frame the library makes modal to the
//       application only by disabling the other windows is, to openbox
//       3.6, an ordinary window: a click on its parent took the keyboard
//       from it -> the window manager is told it is modal (the preview
//       frame, as above)
//   setMinimumClientSize  the library's minimum size leaves out the window
//       manager's borders as they were when it was set; a window laid out
//       below the size its contents need gives GTK's notebook less room than
//       its tabs and pages take -> GTK's own size hints, and the normal size
//       grown to the minimum (planner/startup.cpp C01_setMinimumSize)
//   drawPendingNow  a chosen menu stays drawn while a command waits -> drawn
//       away at once, and the windows drawn while the command waits
//       (report/printer_access.cpp printOut before asking CUPS,
//       answerWhileDrawing while it waits for the answer)
//   showFocusInTextColour  a focused button's focus line is drawn in the
//       theme's faint grey, unseen on the pages' coloured buttons -> drawn in
//       the button's text colour (planner/pages.cpp, the Back and Next buttons)
//   pasteFirstLineOnly  a GtkEntry keeps the line breaks of pasted text ->
//       only the first line is pasted (planner/pages.cpp, the title)
//   keepTypedNumberBelowRange, shownNumber  a number typed below a spin
//       button's range is brought into it when the field is left or read ->
//       the field keeps showing it and the check reads it (planner/pages.cpp,
//       the end page; planner/navigation.cpp C01_OnPageChanging; Save writes
//       what the fields show, planner/plan_files.cpp); showSetValue: what
//       Open sets is shown (planner/plan_files.cpp C01_OnOpen)
//
// Elsewhere, beside the code they shape:
//   support/layout_scale.* screenTextScale  a desktop's larger text
//       (GDK_DPI_SCALE) grows every font and no pixel the program sets ->
//       one factor from the GUI font's height, by which the pages, pickers,
//       calendars, Plan page, splash and About box grow (OnInit,
//       planner/pages.cpp)
//   support/label_wrap.* wrapInBox  a label keeps each line whole -> told to
//       wrap words inside its box (planner/pages.cpp)
//   support/show_now.* showSoon, paintNow  windows are mapped and painted
//       only from the event loop, so a splash shown while starting never
//       appears -> mapped early, waited for (bounded) and painted at once
//       (planner/startup.cpp C01_showSplash, C01_buildFrameAndMenus)
//   support/windows_fonts.*  the layout's Windows faces fall back to wider,
//       taller ones (DejaVu Sans Bold is 26 % wider than Arial Bold) -> the
//       metric-compatible Liberation faces, on screen and in the report
//   support/text_fit.*  a message box grows with its longest line and GTK
//       breaks no line inside a word -> long names shortened in the middle
//   calendar/calendar_ctrl.cpp CalendarCtrl::DoSetSize, DoMoveWindow,
//       DoGetPosition, DoGetSize  wxGTK fills left-out coordinates from, and
//       answers GetPosition/GetSize from, the rectangle it keeps for the
//       GTK widget, which is the day grid alone -> filled from the whole
//       control; DoMoveWindow writes the grid's rectangle into wxWindow's
//       protected m_x, m_y, m_width, m_height. No public call sets them, so
//       tests/calendar/layout_test.cpp (CalendarLayout.GridStays... and
//       CalendarLayout.SetSizeKeepsTheWholeControlsRectangle) fail when the
//       library's use of them changes
//   calendar/calendar_input.cpp CalendarCtrl::OnClick  a click on the grid
//       does not give it the focus, and hiding a window takes its focus away
//       (the days-off pickers are hidden and shown while they are marked) ->
//       SetFocus once the owner has answered the click
//   calendar/calendar_draw.cpp CalendarCtrl::OnPaint  each query of the
//       inherited colours is costly -> read once a paint
//   calendar/date_picker.cpp DatePicker::DatePicker  the month and year
//       choosers are taller and would cover the caption -> the calendar is
//       moved down under the caption
//   planner/page_notebook.*  GTK's notebook neither keeps the old page on a
//       veto of a change the program makes nor announces the first page's
//       selection -> PageNotebook sends changing and changed itself; its
//       Ctrl+Tab and Ctrl+Shift+Tab move the focus between the tabs and the
//       page -> they turn the page
//   planner/startup.cpp OnInit  the system's MIME database is slow to load
//       and takes .htm for XHTML, shown as source text ->
//       "filesys.no-mimetypesmanager"
//   planner/plan_files.cpp C01_OnOpen  GTK's file chooser takes only an
//       absolute folder -> the folder made absolute
//   planner/plan_format.h titleFitsControl  the title's GtkEntry holds at
//       most 65,534 bytes and ends at a NUL -> a plan file with such a
//       title is read as damaged
//   planner/plan_grid.* PlanGrid::fitColumnLabels  GTK's label font is taller
//       than the table's default label row -> the row fits two lines
//   planner/plan_page.* PlanPage::follow, ShouldScrollToChildOnFocus  the
//       table's windows take the wheel and do nothing with it, Page Up/Down
//       take the whole table for a page, and the focus scrolls the page ->
//       the page scrolls for the table; the table takes Ctrl+PgUp and
//       Ctrl+PgDn, the notebook's keys -> they turn the page
//   planner/help_window.cpp HelpPagePrintout  the library's HTML printout
//       answers "pages 1 to -1" before it is laid out, which GTK's print
//       dialog showed as "Pages: 1" -> it asks for every page
//   planner/help_cache.* dropStaleHelpCache  the help controller reads its
//       cached book again while the .hhp is not newer, whatever else changed
//       -> the stale cache is removed
//   report/report_output.cpp PreviewFrame::CreateControlBar  the library
//       lays the preview's control bar out at 20 x 20 before the frame gives
//       it its width, and GTK complained of 14 x 8 buttons under openbox ->
//       the bar is made at the frame's width
//   report/printer_access.*  printing without a dialog waits for ever when
//       there is no default printer -> CUPS is asked first, on a thread of
//       its own while the windows keep drawing, two seconds at most, and the
//       library is not called when no output is in reach
//   report/report_drawing.cpp lineHeight  an empty text measures 0 high ->
//       an empty report line takes the character height
//   report/report_fonts.cpp familyFace, planner/print.cpp C01_OnPrint
//       a font asked for by family comes back with another family (MODERN as
//       TELETYPE), so the font list adds one at every request -> the face is
//       resolved once and asked for by name
//   support/pictures.cpp HandlerTable  (not GTK: the HTML parser) no public
//       call gives the stock <img> handler, which a picture that cannot be
//       shown is left to -> read from wxHtmlParser's protected
//       m_HandlersHash; tests/support/pictures_test.cpp
//       (PicturesTest.APictureThatCannotBeShownLooksAsTheLibraryShowsIt)
//       fails when that table no longer gives it
//   planner/startup.cpp C01_buildFrameAndMenus  (not GTK: the library) the
//       Help item's "-F1" names no key, which the library's debug log says on
//       standard error at every start of a debug build -> its log is quiet
//       while the item is added
//
// What the library alone still writes on standard error: nothing in a whole
// session of the program, with or without a window manager, in a desktop
// session. Without a D-Bus session bus (a bare X server, as the tests have)
// GTK's own file chooser (File > Open) writes "dconf-WARNING ... failed to
// commit changes to dconf" and its print dialog (the help window's Print)
// "Couldn't connect to D-Bus system bus".

#include <wx/gdicmn.h>

class wxFrame;
class wxMenuBar;
class wxSpinCtrl;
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
// start meanwhile; clicks and keys wait their turn). Called again and
// again, it keeps the windows drawn while a command waits.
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

// GTK draws a focused button's dashed focus line in the theme's text colour
// at 30 % (rgba(46, 52, 54, 0.3)), which cannot be seen on a button of the
// pages' own colours: Tab reached the blue and orange Back and Next buttons
// and nothing showed it. Draws the focus line of button in the button's own
// text colour; its colours stay.
void showFocusInTextColour(wxWindow* button);

// A GtkEntry keeps the line breaks of pasted text ("truncate-multiline" is
// off): a title pasted from a web page kept its line break, which went into
// the plan's file name. Keeps only the first line of pasted text, as a
// single-line box does on the other platform.
void pasteFirstLineOnly(wxWindow* entry);

// GTK brings a number typed into a spin button into its range as soon as
// the field is left (a click on Next leaves it) or Return is pressed, and
// wxSpinCtrl::GetValue answers the number brought into the range: a 1
// typed into the end-page field (2 to 5000) silently became 2, and the
// check for a one-page book never saw it. The field keeps showing a whole
// number typed below its range, as a spin field does on the other
// platform, while its value is the range's lowest; shownNumber reads it.
// What the program sets (SetValue) is shown as ever.
void keepTypedNumberBelowRange(wxSpinCtrl* spin);

// The number a spin field shows, typed or set: one that
// keepTypedNumberBelowRange kept included.
int shownNumber(wxSpinCtrl* spin);

// Shows the value the program gave a spin field that keeps a typed number:
// SetValue of a number below the range, while the field's value is already
// the range's lowest, changes no value, and GTK writes no text (a plan file
// with an end page of 1 left the typed 1 on show, its value 2).
void showSetValue(wxSpinCtrl* spin);
// Gives a frame made by realizeAtNormalSize the smallest client size the
// window manager lets a user make it, through GTK's own size hints: the
// library takes the window manager's borders off the minimum it is given as
// they were when it was given it, and a frame maximised at start was then
// let shrink 2 x 6 pixels below its contents (openbox 3.6). The frame's
// normal size, the one it is laid out at before the window manager
// maximises it and the one it is restored to, grows to that minimum about
// its centre where it is smaller: laid out at 800 x 600 with larger text,
// the main frame's notebook had less room than its tabs and pages take, and
// GTK wrote "gtk_box_gadget_distribute: assertion 'size >= 0' failed in
// GtkNotebook".
void setMinimumClientSize(wxFrame* frame, const wxSize& client);
// The library takes a window's size as its size with the window manager's
// borders, but a window realised before it has learned them (as
// realizeAtNormalSize does, and as the first window of its kind in a run
// is) gets the whole size inside the borders, and the borders come on top:
// under openbox the help window came back 2 x 25 pixels larger every
// session and the preview was 752 x 675. The first time the window manager
// tells the window's borders, the window takes back the size it was given,
// borders inside. Call before the window is shown; a window whose borders
// are already known is left as it is.
void keepOuterSize(wxTopLevelWindow* window);

// A window that the library makes modal to the application by disabling
// every other window (the print preview) is an ordinary window to the
// window manager: under openbox it did not get the keyboard when it opened,
// and a click on its (disabled) parent made the parent the active window,
// so that keys reached nothing. Tells the window manager the window is
// modal, as a modal dialog is: it is kept above its parent and gets the
// keyboard, also when the parent is clicked. Input to the application's
// other windows stays held off while it is shown, as it is already. Call
// before the window is shown.
void tellWindowManagerModal(wxTopLevelWindow* window);

// Where a top-level window stands on the screen with the window manager's
// frame, as the window manager has it. The library's own rectangle of a
// frame maximised at start under openbox put its origin below the title
// bar (0, 19) with the whole frame's size, so that a window centred on it
// came out a title bar's height too low. Answers the library's rectangle
// for a window that is not shown.
wxRect frameOnScreen(const wxTopLevelWindow* window);
