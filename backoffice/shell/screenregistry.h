#pragma once

#include <QList>
#include <QString>

#include <functional>

class BackOfficeScreen;

// The fixed table of the back office's screens: number, form name and design caption.
struct ScreenEntry {
    int number = 0;
    QString name;
    QString designCaption;
};

// The 24 screens, in number order.
const QList<ScreenEntry>& screenNumberTable();
// The entry of a number or of a form name; nullptr when the table has none.
const ScreenEntry* gfScreenByNumber(int number);
const ScreenEntry* gfScreenByName(const QString& name);

using ScreenFactory = std::function<BackOfficeScreen*()>;

// Joins a screen to the table. Refused (false) for a number outside the table, a name that is not
// the table's name for that number, or a number already taken.
bool gfbRegisterScreen(int number, const QString& name, ScreenFactory factory);
bool gfbScreenRegistered(int number);
// A new, not yet loaded instance of a registered screen; nullptr for any other number.
BackOfficeScreen* gfCreateScreen(int number);

// Registers a screen class from its own source file; the class is named after the screen
// (QUELMO_REGISTER_SCREEN(105, TORVA105)). A static library of screens must be linked whole into
// the program, or the linker drops the registration.
#define QUELMO_REGISTER_SCREEN(number, Class)                                                       \
    namespace {                                                                                     \
    [[maybe_unused]] const bool quelmoRegistered_##Class = ::gfbRegisterScreen(                                      \
        number, QStringLiteral(#Class), []() -> ::BackOfficeScreen* { return new Class; });         \
    }
