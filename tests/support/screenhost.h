#pragma once

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

// A window like the back office's main window: a tree beside a window area that holds the screen
// under test and a second screen with one box, so that the focus can leave the screen for the tree
// or another screen. The screen is handed back, unparented, when the host goes.
class ScreenHost {
public:
    explicit ScreenHost(QWidget* screen) : m_screen(screen)
    {
        auto* layout = new QHBoxLayout(&window);
        tree = new QTreeWidget(&window);
        area = new QMdiArea(&window);
        layout->addWidget(tree);
        layout->addWidget(area);
        auto* other = new QWidget;
        otherBox = new QLineEdit(other);
        area->addSubWindow(other)->show();
        m_window = area->addSubWindow(screen);
        m_window->showMaximized();
        window.resize(1024, 768);
        window.show();
        QApplication::setActiveWindow(&window);
        m_active = QTest::qWaitForWindowActive(&window);
        area->setActiveSubWindow(m_window);
    }
    ~ScreenHost()
    {
        area->removeSubWindow(m_screen);
        m_screen->setParent(nullptr);
    }
    bool isActive() const { return m_active; }
    // The other screen comes to the front and its box takes the focus.
    void toOtherScreen()
    {
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(otherBox->parentWidget()->parentWidget()));
        otherBox->setFocus(Qt::MouseFocusReason);
        settle();
    }
    // The screen under test comes to the front again.
    void back()
    {
        area->setActiveSubWindow(m_window);
        settle();
    }
    // `w` takes the focus, as a click gives it, and what follows a focus move has run.
    static void focus(QWidget* w)
    {
        w->setFocus(Qt::MouseFocusReason);
        settle();
    }
    static void settle() { QCoreApplication::processEvents(); }

    QWidget window;
    QTreeWidget* tree = nullptr;
    QMdiArea* area = nullptr;
    QLineEdit* otherBox = nullptr;

private:
    QWidget* m_screen;
    QMdiSubWindow* m_window = nullptr;
    bool m_active = false;
};
