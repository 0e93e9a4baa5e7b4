/*
 * Shows messages as Qt boxes and turns the button pressed into the answer numbers the message
 * functions expect. The sink is installed as the default one, so a sink set with `setMessageSink`
 * still goes before it.
 */
#include "messagebox.h"

#include "busyguard.h"
#include "messages.h"

#include <QMessageBox>

namespace {

class MessageBoxSink : public MessageSink {
public:
    int show(const ShownMessage& m) override
    {
        gsMousePointer(0);
        QMessageBox box;
        box.setWindowTitle(m.title);
        box.setText(m.text);
        switch (m.kind) {
        case MsgKind::Warning: box.setIcon(QMessageBox::Critical); break;
        case MsgKind::Caution: box.setIcon(QMessageBox::Warning); break;
        case MsgKind::Information: box.setIcon(QMessageBox::Information); break;
        case MsgKind::Question: box.setIcon(QMessageBox::Question); break;
        }
        if (m.kind == MsgKind::Question) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // Only Yes gives 6; closing the box in another way counts as No.
            return box.exec() == QMessageBox::Yes ? 6 : 7;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return 1;
    }
};

}  // namespace

void gsUseMessageBoxes()
{
    // Static, because the message layer keeps the bare pointer after this function returns.
    static MessageBoxSink sink;
    setDefaultMessageSink(&sink);
}
