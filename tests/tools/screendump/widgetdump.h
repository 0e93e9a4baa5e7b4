#pragma once

#include "messages.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>

class QTimer;
class QWidget;

// Writes what a window shows into a folder, one numbered pair of files per look: NN-name.txt with
// every visible grid cell (text and alignment, header rows and the row-header column included)
// and every visible label, box, button and tab, and NN-name.png, the window as QWidget::grab()
// draws it. Boxes shown meanwhile land in the next text, in the order they came.
class WidgetDump : public MessageSink {
public:
    explicit WidgetDump(const QString& folder);
    ~WidgetDump() override;

    // One look at the window under `name`.
    void take(QWidget* window, const QString& name);

    // Runs a step that may open a window nobody drives (a picker behind a button): that window is
    // looked at and closed as soon as it shows, so that the run goes on at the same point each time.
    void run(const std::function<void()>& step);

    // Every question is answered No, the harmless choice.
    int show(const ShownMessage& message) override;

    // A window a step drives that did not open, written with the next look.
    void missing(const QString& text) { m_messages << QStringLiteral("  missing ") + text; }
    // The workbooks an export just wrote into the base folder, moved beside the looks under the
    // step's name.
    void keepWorkbooks(const QString& step);
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // Lets queued events run, so that what a click started is on the screen.
    static void settle();

private:
    // The modal window in front, if any, looked at and closed.
    void closeModal();
    // A modal window still up on two ticks of the watch: a step that should have closed it did
    // not, and the run would stop there.
    void closeStuckModal();

    QDir m_dir;
    QTimer* m_watch = nullptr;
    QWidget* m_lastModal = nullptr;
    int m_count = 0;
    QStringList m_messages;
};
