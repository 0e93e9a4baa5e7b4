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
// The screen of a number as typed into the program-number box; none when the text is no number.
const ScreenEntry* gfScreenByTypedNumber(const QString& typed);

using ScreenFactory = std::function<BackOfficeScreen*()>;

// Joins a screen to the table. Refused (false) for a number outside the table, a name that is not
// the table's name for that number, or a number already taken.
bool gfbRegisterScreen(int number, const QString& name, ScreenFactory factory);
bool gfbScreenRegistered(int number);
// A new, not yet loaded instance of a registered screen; nullptr for any other number.
BackOfficeScreen* gfCreateScreen(int number);

// Joins a screen class of the table, created with its default constructor (which names the
// screen by its number, BackOfficeScreen(number)). Each screen library has one
// function that registers all of its screens; the program and that library's tests call it.
template <typename Screen>
bool gfbRegisterScreen(int number)
{
    const ScreenEntry* e = gfScreenByNumber(number);
    return e && gfbRegisterScreen(number, e->name, []() -> BackOfficeScreen* { return new Screen; });
}
