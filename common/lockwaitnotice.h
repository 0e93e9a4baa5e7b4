#pragma once

// The database layer's lock waits made visible in a program with windows: while a statement waits
// for a lock another terminal or program holds, the busy pointer and a line over the bottom of the
// active window that says what it waits for; both go when the statement returns. Called once at
// start.
void gsShowLockWaits();
