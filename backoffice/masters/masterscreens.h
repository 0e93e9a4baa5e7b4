#pragma once

// Joins the master-data screens to the main window's table. False when one was refused (a number
// or name the table does not know, or one taken twice): the program must not start.
bool registerMasterScreens();
