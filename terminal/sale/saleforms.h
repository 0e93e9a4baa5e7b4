#pragma once

// Registers the sale screen and its pop-ups with the terminal's windows (terminalforms.h) under
// the names they are opened by; false when a name is taken. The program calls it once at start.
bool gfbRegisterSaleForms();
