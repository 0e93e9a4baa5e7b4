#pragma once

#include <QString>

#include <functional>

class QWidget;
class TerminalSession;

// The terminal's windows that later libraries bring (the sale screen, its pop-ups), made by their
// form name, so that a window that opens one needs no change when it arrives. A name nobody
// registered makes nothing, and the button that asked for it opens nothing.
// Every window works on the terminal's session, which the opener hands over.
using TerminalFormFactory = std::function<QWidget*(TerminalSession&)>;

// False when the name is taken or empty: two windows under one name is a build fault.
bool gfbRegisterTerminalForm(const QString& formName, TerminalFormFactory make);
// A new top-level window of the form, owned by the caller; nullptr when none is registered (or
// the factory made none).
QWidget* gfNewTerminalForm(const QString& formName, TerminalSession& session);
