#pragma once

#include "unitbooks.h"

#include <QDialog>
#include <QList>

class MultiSelectPicker;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;
class TerminalSession;

// What the hand-over book and the shipping book show alike: the period, the school picker, the
// name and telephone filters and the list buttons on top, the action band (a text box, a date and
// two action buttons) below them, and the list of units with its tick column.
class UnitBookWindow : public QDialog {
    Q_OBJECT
public:
    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QDateEdit* dtpStart = nullptr;
    QPushButton* cmdSerchSch = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtTel = nullptr;
    QList<QPushButton*> cmdChoice;
    QLineEdit* txtPaymentNM = nullptr;
    QDateEdit* dtpPamentDT = nullptr;
    QPushButton* cmdPayment[2] = {nullptr, nullptr};
    SpreadGrid* GRPSP1 = nullptr;
    MultiSelectPicker* Frame3 = nullptr;

    // The list of a kind, as its button.
    virtual void cmdChoice_Click(int index) = 0;
    // A click on the list: the tick column's header ticks or unticks every row.
    void GRPSP1_Click(int col, int row);

    // The rows ticked (from 0) among the rows listed.
    QList<int> tickedRows() const;
    // The last list kind, -1 before the first list.
    int lastList() const { return m_lastList; }

protected:
    UnitBookWindow(TerminalSession& session, const QString& title, const QStringList& listCaptions,
                   const QString& paymentCaption, const QStringList& paymentButtons, int tickCol);

    // Sets the grid's columns (the frozen and merged ones are the books' own).
    void setupGrid(std::initializer_list<struct SpreadColumn> columns);
    UnitBookFilter filter() const;
    // Paints the list buttons for a list of `index` and keeps it as the last kind.
    void chooseList(int index);
    void paintPayment(int index);
    // The rows into the emptied grid, their units kept by position.
    void showRows(const QList<UnitBookRow>& rows, int columns);
    // The units of the ticked rows.
    QList<UnitKey> tickedUnits() const;

    TerminalSession& m_session;
    UnitBooks m_books;
    QHBoxLayout* m_actionRow = nullptr;   // the subclass adds its own controls here
    QHBoxLayout* m_filterRow = nullptr;
    int m_tickCol;
    int m_lastList = -1;
    QList<UnitKey> m_keys;
};
