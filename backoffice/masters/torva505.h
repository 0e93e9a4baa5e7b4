#pragma once

#include "schoolupload.h"
#include "toolbarscreen.h"

class QLabel;
class QPushButton;
class SpreadGrid;

// "학교 업로드": schools typed or pasted into a grid, checked row by row and stored together.
class TORVA505 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA505();

    void m_clear() override { cmdViewSale2_Click(); }
    void m_Search() override;

    // "저장", "초기화", "닫기".
    void cmdUpload_Click();
    void cmdViewSale2_Click();
    void cmdExit_Click() { m_Close(); }

    // A spreadsheet range written from the grid's active cell (Ctrl+V in the grid).
    void pasteRange(const QString& text);

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<SchoolUploadRow> gridRows(int last) const;
    void setGridShape();

    SchoolUpload m_logic;

    SpreadGrid* m_SP1 = nullptr;
    QLabel* m_lblLABEL[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton* m_cmdUpload = nullptr;
    QPushButton* m_cmdViewSale2 = nullptr;
    QPushButton* m_cmdExit = nullptr;
};
