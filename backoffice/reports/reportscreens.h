#pragma once

// Joins the report screens to the main window's table; false when the table refused one.
bool registerReportScreens();
