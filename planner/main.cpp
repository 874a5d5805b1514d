/*
 * Makes wxWidgets create and run a C01 as the program's application.
 */
#include "planner/c01.h"

wxIMPLEMENT_APP(C01);
