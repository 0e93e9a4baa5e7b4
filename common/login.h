#pragma once

#include <QString>
#include <QStringList>

// The login context: set once at start-up from the command line, read by every screen.
extern QString gsCompany;
extern QString gsUserId;
extern QString gsUserName;
extern QString gsUserLevel;

struct LaunchArgs {
    enum class Result { Ok, NoLogin, MissingFields };
    Result result = Result::NoLogin;
    QStringList fields;  // after every blank was removed and the text split at ","

    static LaunchArgs parse(const QString& commandLine);
};

// Sets the four globals from parsed arguments that are Ok.
void gsSetLoginContext(const LaunchArgs& args);

// The user must exist in C_USER of the company, be in use, and have the stored authority equal to
// the level given; the outside login program checked the password.
bool gfbLoginContextValid();
