#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The notice shown when the inventory screen enters correction mode: how counted quantities are
// typed. "확인" confirms it; the screen then offers its save button.
class TORVA330_CHOICE : public QDialog {
    Q_OBJECT
public:
    // `mode` is the screen's mode caption as it reads when the notice opens.
    explicit TORVA330_CHOICE(const QString& mode, QWidget* parent = nullptr);

    QLabel* lblFTitle1 = nullptr;
    QLabel* lblNotice = nullptr;
    QPushButton* cmdRun1 = nullptr;

    // The notice's lines, in order.
    static QStringList noticeLines();

Q_SIGNALS:
    void confirmed();

private:
    void cmdRun1_Click();
};
