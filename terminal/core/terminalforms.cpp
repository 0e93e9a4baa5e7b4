/*
 * Keeps one process-wide table from form name to factory, filled by registration and searched
 * whenever a window is opened by name.
 */
#include "terminalforms.h"

#include <QHash>
#include <QWidget>

namespace {

QHash<QString, TerminalFormFactory>& factories()
{
    // Built on the first call, so a registration made during another file's static initialisation
    // finds it ready.
    static QHash<QString, TerminalFormFactory> table;
    return table;
}

}  // namespace

bool gfbRegisterTerminalForm(const QString& formName, TerminalFormFactory make)
{
    if (formName.isEmpty() || !make || factories().contains(formName))
        return false;
    factories().insert(formName, std::move(make));
    return true;
}

QWidget* gfNewTerminalForm(const QString& formName, TerminalSession& session)
{
    const auto it = factories().constFind(formName);
    if (it == factories().cend())
        return nullptr;
    QWidget* w = (*it)(session);
    if (w && w->objectName().isEmpty())
        w->setObjectName(formName);
    return w;
}
