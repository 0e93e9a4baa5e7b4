#pragma once

#include <QWidget>

// "판매현황": the sales status list, opened from the sale screen's "판매현황".
class frmSaleView : public QWidget {
    Q_OBJECT
public:
    frmSaleView();
};
