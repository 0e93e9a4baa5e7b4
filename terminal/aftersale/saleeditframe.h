#pragma once

#include "salecorrection.h"
#include "salelookup.h"

#include <QFrame>
#include <QList>
#include <QString>

class TerminalSession;

class QLabel;
class QPushButton;
class SpreadGrid;

// The sale information edit of "반품/수정": the customer's boxes and, line by line, the size,
// the reservation, the alterations and the parcel of a completed sale, saved by "저장".
//
// The before panel (Frame7 with txtInfo0 and SPInfo0) shows the sale as it was loaded and never
// changes. The alteration lines and the parcel of the sale are plain data; the alteration and
// parcel entries open on them and give them back changed.
class SaleEditFrame : public QFrame {
    Q_OBJECT
public:
    // `screenFrames` are the parts of the screen behind that stay disabled while the frame is open.
    SaleEditFrame(TerminalSession& session, QWidget* parent, const QList<QWidget*>& screenFrames);

    // After a complete load of a sale's detail: fills both rows of boxes and keeps the detail,
    // its alteration lines and its parcel.
    void showDetail(const SaleDetail& detail, const QString& school, const QString& name, const QString& tel);
    // The list or the detail was cleared: every box, the kept detail, spEditing and spDelivery.
    void clearDetail();
    // "정보수정": opens the frame over the screen with one edit row per sale line.
    void cmdRun0();

    // Set once each line is in the edit grid; while clear, typing neither formats nor marks.
    bool editReady = false;

    // Boxes 0-5 are QLineEdit, 6 (address) and 7 (memo) multi-line QPlainTextEdit; read and write
    // them through infoText/setInfoText.
    QWidget* txtInfo1[8] = {};
    QWidget* txtInfo0[8] = {};
    QString infoText(int index) const;
    void setInfoText(int index, const QString& text);

    SpreadGrid* SPInfo1 = nullptr;
    SpreadGrid* SPInfo0 = nullptr;
    SpreadGrid* SPHelp = nullptr;
    QFrame* Frame7 = nullptr;
    QPushButton* cmdExitEdit = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdRetSave = nullptr;

    // The order's live alteration lines, in the order loaded and as the alteration entry leaves
    // them, and its parcel (the first entry; empty when the sale has none).
    const QList<SaleRepair>& repairs() const { return m_repairs; }
    const QList<SaleParcel>& parcels() const { return m_parcels; }

    // The sale the frame works on (empty key when none is loaded).
    const SaleDetail& detail() const { return m_detail; }

    // The edit rows (row r of SPInfo1 is editLines[r - 1]) and the rows as loaded (SPInfo0).
    const QList<EditLine>& editLines() const { return m_lines; }
    const QList<EditLine>& loadedLines() const { return m_before; }
    // The row last clicked in SPInfo1 (0 when none).
    int activeLine() const { return m_activeLine; }

    // The actions of the frame, as its controls run them.
    void SPInfo1_Click(int col, int row);
    void SPHelp_Click(int col, int row);
    void txtInfo1_Click(int index);
    void cmdNext_Click();
    void cmdExitEdit_Click();
    void cmdRetSave_Click();

Q_SIGNALS:
    // A save went through; the screen reloads the detail of its current list row.
    void saved();
    // "닫기" (or the end of a save): the screen enables its list again and reloads the detail.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Writes one cell of an edit row, in the row and in the grid (columns 1..21).
    void setLineCell(int row, int col, const QString& text);
    // The line's part may change; else 8082 is shown.
    bool mayChange(int row, LinePart part);
    void openAlterations(int row);
    void openParcel();
    void layoutLineGrid(SpreadGrid* grid);
    void layoutHelp();
    void showHelp(const QString& tag, int heightTwips, int leftTwips, int topTwips);
    void hideHelp();
    void openSizeList(int row);
    void openYearList();
    void toggleReservation(int row);
    void rebuildKey(int row, const QString& reservePart, bool append);
    void infoChanged(int index);
    void setScreenFramesEnabled(bool on);
    void fillBoxes(const QString& school, const QString& name, const QString& tel);

    TerminalSession& m_session;
    SaleCorrection m_logic;
    const QList<QWidget*> m_screenFrames;
    SaleDetail m_detail;
    QList<SaleRepair> m_repairs;
    QList<SaleParcel> m_parcels;
    QString m_school, m_name, m_tel;
    QList<EditLine> m_lines;
    QList<EditLine> m_before;
    bool m_complete = false;
    bool m_filling = false;
    int m_activeLine = 0;
    QWidget* m_editArea = nullptr;
};
