#pragma once

#include <QWidget>

// "반품/수정": the completed-sale lookup, opened from the sale screen's "반 품".
class frmReturn : public QWidget {
    Q_OBJECT
public:
    frmReturn();
};
