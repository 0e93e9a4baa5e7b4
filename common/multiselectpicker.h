#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class SpreadGrid;

// A frame of three check grids over its host screen that narrows the host's lists to any number
// of items or schools. Its opener button reads "전체" while no code is chosen and "선택" while
// some are; the chosen codes are a list the host binds into IN (?, ...), never SQL text. Opening
// empties the list and refills the grids unticked; "적용" takes the ticked rows' codes (first grid
// top to bottom, then the second, then the third), "취소" empties the list; both hide the frame
// and leave the host's list as it is until its next query. A double-click on the tick column's
// header ticks every row of that grid, or clears them all when its first row is ticked.
class MultiSelectPicker : public QFrame {
    Q_OBJECT
public:
    struct Row {
        QString code;
        QString name;
        QString split;  // "1" first grid, "2" second, anything else the third
    };
    using Fill = std::function<std::optional<QList<Row>>()>;

    // What an opening does beyond its own rows: the host empties what the old choice listed.
    using OnOpen = std::function<void()>;
    // What a fill without rows leaves in the grids.
    enum class EmptyFill { KeepRows, ClearRows };

    struct Texts {
        QString instruction;      // "▶ 다중선택 가능 / 실행 품목을 체크하여 주십시오."
        QString titles[3];        // "주품목", "부품목", "별매품"
        QString nameHeader;       // "복종"
        QString codeHeader;       // "품명코드"
        QString splitHeader;      // "주부"
    };

    MultiSelectPicker(QPushButton* opener, const Texts& texts, QWidget* parent);

    void setFill(Fill fill) { m_fill = std::move(fill); }
    void setOnOpen(OnOpen onOpen) { m_onOpen = std::move(onOpen); }
    void setEmptyFill(EmptyFill mode) { m_emptyFill = mode; }

    // The chosen codes; empty: no condition.
    const QStringList& selection() const { return m_selection; }

    void open();
    void apply();
    void cancel();
    // The double-click of grid `index` (0-2) at a cell.
    void gridDoubleClicked(int index, int col, int row);

    SpreadGrid* grid(int index) const { return m_grids[index]; }
    QPushButton* applyButton() const { return m_apply; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* opener() const { return m_opener; }

Q_SIGNALS:
    void opened();
    void closed();

private:
    void setSelection(const QStringList& codes);
    void setupGrid(SpreadGrid& grid, const Texts& texts);

    QPushButton* m_opener = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
    SpreadGrid* m_grids[3] = {nullptr, nullptr, nullptr};
    Fill m_fill;
    OnOpen m_onOpen;
    EmptyFill m_emptyFill = EmptyFill::KeepRows;
    QStringList m_selection;
};

// The texts of the shops' school picker, or of their item picker with `itemHeader` over the item
// column ("복종", "품명").
MultiSelectPicker::Texts pickerTexts(bool schools, const QString& itemHeader = QStringLiteral("복종"));
