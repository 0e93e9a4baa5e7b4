#pragma once

// Joins the stock screens to the main window's screen table; false when one is refused.
bool registerStockScreens();
