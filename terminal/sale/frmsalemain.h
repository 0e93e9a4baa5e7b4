#pragma once

#include "codelist.h"
#include "dayopening.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class TerminalSession;

// The day opening "개점작업": the clerk picks the business date, the shop, the season and the
// price kind; the model year follows the shop. "개점 [OPEN]" loads the store context and opens the
// sale screen, after which this window waits hidden and comes back when the sale screen closes;
// "폐점 [CLOSE]" ends the terminal.
class frmSaleMain : public QWidget {
    Q_OBJECT
public:
    explicit frmSaleMain(TerminalSession& session);

    void cmdRun_Click();
    void cmdExit_Click();

    QDateEdit* DTPicker1 = nullptr;
    QComboBox* cboStore = nullptr;
    QComboBox* cboSeason = nullptr;
    QComboBox* cboYYYY = nullptr;
    QComboBox* cboPriceGB = nullptr;
    QPushButton* cmdRun = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblVersion = nullptr;

    // The shop behind each entry of cboStore after the blank first one.
    const QList<OpeningShop>& shops() const { return m_shops; }
    // The sale screen opened from here, while it is open.
    QWidget* saleScreen() const { return m_saleScreen; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void formLoad();
    void loadShops();
    void showModelYear();
    // The shop and season of the last opening, and the regular price kind.
    void preselect();
    void saleScreenClosed();

    // The terminal's working state: filled by the opening, handed to the sale screen and
    // everything it opens.
    TerminalSession& m_session;
    DayOpening m_logic;
    QList<OpeningShop> m_shops;
    CodeList m_seasonCodes;
    CodeList m_priceCodes;
    QDateTime m_openTime;
    QPointer<QWidget> m_saleScreen;
};
