#pragma once

// Message boxes for a program with windows: every catalogue message and error is shown as a modal
// box over the active window, with the busy pointer put back first. Called once at start.
void gsUseMessageBoxes();
