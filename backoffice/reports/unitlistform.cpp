#include "unitlistform.h"

#include "codelist.h"
#include "cp949input.h"
#include "layouthelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace unitlist {

QLineEdit* textBox(QWidget* parent, const QString& name, int bytes, int twips)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedWidth(gfTwipsToPixels(twips));
    gsLimitCp949(e, bytes);
    return e;
}

void fillAll(QComboBox* box, CodeList& codes, const QList<ListEntry>& rows)
{
    const QSignalBlocker quiet(box);
    box->clear();
    codes.resize(rows.size() + 1);
    codes.setRow(0, QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"));
    box->addItem(QStringLiteral("전체"));
    for (int i = 0; i < rows.size(); ++i) {
        codes.setRow(i + 1, rows.at(i).code, rows.at(i).name, QString());
        box->addItem(rows.at(i).name);
    }
    box->setCurrentIndex(0);
}

}  // namespace unitlist
