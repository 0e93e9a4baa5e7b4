#pragma once

#include "codelist.h"
#include "schoolnotice.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;

// The school notices dialog of the store screen: one notice of one school at a time, shown,
// searched by period and saved. Shown modally; each showing is a new dialog.
class TORVA105_NOTICE : public QDialog {
    Q_OBJECT
public:
    explicit TORVA105_NOTICE(QWidget* parent = nullptr);

    // "조회": the latest of the chosen school's notices that overlap the picked period.
    void sSelectQuery();
    // "신규", "저장" and the school choice.
    void cmdNew_Click();
    void sSaveQuery();
    void cboSchool_Click();

    QComboBox* cboSchool() const { return m_cboSchool; }
    QDateEdit* dtStart() const { return m_dtStart; }
    QDateEdit* dtEnd() const { return m_dtEnd; }
    QPlainTextEdit* txtNotice() const { return m_txtNotice; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString schoolCode() const;
    QDate today() const;
    void showNotice(const SchoolNoticeRow& row);

    QComboBox* m_cboSchool = nullptr;
    QDateEdit* m_dtStart = nullptr;
    QDateEdit* m_dtEnd = nullptr;
    QPlainTextEdit* m_txtNotice = nullptr;
    CodeList m_schools;
    SchoolNotice m_logic;
    bool m_loaded = false;
};
