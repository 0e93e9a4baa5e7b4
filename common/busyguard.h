#pragma once

// The busy pointer while a routine runs: shown on construction, restored on every way out.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Runs a routine under the busy pointer and gives back what it returns (an outcome the form then
// shows with the normal pointer).
template <typename F>
auto whileBusy(F&& routine)
{
    BusyCursor busy;
    return routine();
}

// The busy pointer: 0 restores the default pointer (all levels).
void gsMousePointer(int busy);
