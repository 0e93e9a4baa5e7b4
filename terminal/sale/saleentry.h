#pragma once

#include "terminalnumbers.h"
#include "outcome.h"
#include "prices.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <utility>
#include <optional>

struct StoreContext;

// The sale screen's logic: the open order's context, the reads behind its school, item, year and
// size buttons, the line keys and the addition of a line, and the totals. No widgets here; the
// grids travel as plain rows of texts (row r of a grid is element r - 1, column c its text c - 1).

// ---- Terminal helpers. -------------------------------------------------------------------------
// The first row (from 0) whose first column equals `code` exactly; -1 when none does.
int gfArrayFindCode(const QList<QStringList>& list, const QString& code);

// ---- The sale-line grid. -----------------------------------------------------------------------
namespace salecol {
enum : int {
    SchoolCd = 1, School, ItemCd, Item, Year, Season, St, SizeTab, Size, Qty, BPrice, SPrice, PriceGb,
    Amt, Reserve, Repair, Key, DcAmt, Give, Delivery, Length, Shoulder, Chest, Waist, Hip, SizeMemo,
};
inline constexpr int kLineColumns = 26;
inline constexpr int kRepairColumns = 14;
inline constexpr int kDeliveryColumns = 7;
}  // namespace salecol

using GridRows = QList<QStringList>;

// The text of column `col` (from 1) of a row, empty past its end.
QString cell(const QStringList& row, int col);

// ---- Buttons and their reads. ------------------------------------------------------------------
struct LevelButton {
    QString caption;     // "고등[남]" ..
    QString level;       // the order's schLev
    QString gender;      // the order's schDiv
    QString genderText;  // "[ 남 ]" / "[ 여 ]"
};

struct SchoolButton {
    QString code;
    QString name;
};

struct Contract {
    QString kindName;  // the transfer condition's name ("전액", ...)
    qint64 price1 = 0;
    QString year;
    QString season;
};

struct ItemButton {
    QString code;
    QString text;  // as stored: a line break shows as a second caption line
    QString sizeTab;
};

struct ItemButtons {
    QList<ItemButton> main;      // the item buttons, in button order
    QList<ItemButton> separate;  // the accessory buttons
};

// What a size press turns into a line.
struct LineChoice {
    QString schoolCd;
    QString schoolName;
    QString itemCd;
    QString itemName;
    QString year;
    QString season;
    QString sizeTab;
    QString size;
    QString priceGb;  // "B" or "S"
    QString give;     // "*" or empty
    QString reserve;  // "A" or empty
    QString repair;
    qint64 regular = 0;
    qint64 special = 0;
    std::array<QString, 5> measures;  // length, shoulder, chest, waist, hip
    QString sizeMemo;
};

struct LineChange {
    int row = 0;         // the line added or counted up, from 1
    bool added = false;
};

struct TransferButton {
    QString caption;  // the transfer kind, "일반판매" without a contract
    QString tag;      // the contract's year
};

struct TotalsInput {
    GridRows lines;
    GridRows repairs;
    GridRows delivery;
    TransferButton transfer;
    QString ordYear;
    qint64 dcPro = 0;
    qint64 dcAmt = 0;
    qint64 g2bPrice = 0;
};

// The figures of one sale line, which the screen keeps while the line is its current one.
struct LineFigures {
    qint64 qty = 0;
    qint64 bPrice = 0;
    qint64 sPrice = 0;
    qint64 amt = 0;
    qint64 dcAmt = 0;
};

// lblValue(0..7): quantity, purchase total, school transfer, discount percent, discount amount,
// amount due, parcel fee, alteration fee; and the order's school-paid amount.
struct SaleTotals {
    std::array<qint64, 8> value{};
    qint64 g2bAmt = 0;
};

class SaleEntry {
public:
    // The reads are the opened shop's.
    explicit SaleEntry(const StoreContext& shop)
        : m_shop(shop)
    {
    }

    static constexpr int kSchoolButtons = 60;
    static constexpr int kItemButtons = 35;
    static constexpr int kSeparateButtons = 12;

    // The six level-and-gender buttons 0..5.
    static const LevelButton& levelButton(int index);

    // The schools of the opened shop for level button `index`, by name. Refused with 11 when there
    // is none, with 25 when there are more than 60 (the first 60 are still given).
    Outcome schools(int index, QList<SchoolButton>* out);
    // The school's contract in force on the terminal's date for the brand and sale year, of
    // `season` or of both seasons, the exact season first. No value when the read failed.
    std::optional<std::optional<Contract>> contract(const QString& schoolCd, const QString& season);
    // The school's items of a gender for a season (and both seasons).
    std::optional<ItemButtons> itemButtons(const QString& schoolCd, const QString& gender, const QString& season);
    // The 24 size labels of a size table in force for the model year, kids' or not.
    std::optional<QStringList> sizeLabels(const QString& sizeTab, const QString& year, const QString& level);
    // The item's prices in force on the server's date for the school, newest year first.
    std::optional<QList<YearPrices>> prices(const QString& schoolCd, const QString& itemCd);
    // The prices of one year of that list; both 0 when it has none.
    static YearPrices pricesOf(const QList<YearPrices>& list, const QString& year);

    // Year buttons 1..5: the sale year + 1 down to - 3.
    static QStringList yearCaptions(const QString& saleYear);
    // The model-year code: last digit of the year, then the season letter.
    static QString modelYearCode(const QString& year, const QString& season);
    // The grade panels: "N학년\r\n[YY]", three for levels other than "3", six for kids.
    static QStringList gradeCaptions(const QString& level, const QString& saleYear);

    // The line key: number, item, model-year code, price kind, gift, size, reservation, alteration.
    static QString lineKey(int number, const LineChoice& c);
    // The number a key starts with, 0 when it starts with none.
    static int lineKeyNumber(const QString& key);
    // The number of the next line: 1 + the highest among the lines' keys.
    static int nextLineNumber(const GridRows& lines);
    // A size press: counts up the current line (from 1; 0 for none) when the press repeats it,
    // otherwise appends a line. The lines are changed in place.
    static LineChange addLine(GridRows& lines, int currentRow, const LineChoice& c);

    static SaleTotals totals(const TotalsInput& in);
    // Why the discount of `in` cannot stand: a rate over 100 %, an amount over the purchase total
    // (lblValue(1)), or a discount that turns an amount due of zero or more negative (the school's
    // transfer is not the customer's to discount). No value when it can stand.
    static std::optional<QString> discountRefusal(const TotalsInput& in);
    // The keypad's answer to "할인" on the order's discount (percent, amount): "A" makes it a
    // rate, "B" an amount, anything else (the pad closed) keeps it.
    static std::pair<qint64, qint64> keyedDiscount(qint64 dcPro, qint64 dcAmt, const QString& mark, qint64 value);

    // ---- The mid buttons on the current line (rows from 1); the alteration lines follow it. ----
    // The keypad's answer to "단가변경": "A" switches the line between list and special price, "B"
    // sets the unit price of the line's kind; anything else changes nothing.
    static void changeLinePrice(GridRows& lines, int row, const QString& mark, qint64 value);
    // Every line to one price kind, "B" or "S".
    static void setAllPriceKind(GridRows& lines, const QString& kind);
    // The line and every alteration line of its key.
    static void removeLine(GridRows& lines, GridRows& repairs, int row);
    // Marks or unmarks the line as a gift; its key is rebuilt under its own number.
    static void toggleGift(GridRows& lines, GridRows& repairs, int row);
    // The five size captions of the change panel around the line's size among the item's labels;
    // five empty ones when the size is not among them.
    static QStringList changeSizes(const QStringList& labels, const QString& size);
    // The change panel on a line: a new size (empty: unchanged) or quantity (0: unchanged), the
    // amount at the line's price kind, and the key rebuilt under the line's own number; the
    // alteration lines follow the key and take the quantity as their pieces.
    static void changeLine(GridRows& lines, GridRows& repairs, int row, const QString& size, int qty);
    // Reserves the line or withdraws its reservation ("A" or empty); the key follows.
    static void toggleReserve(GridRows& lines, GridRows& repairs, int row);
    // Turns the line into an exchange line (negative quantity and amount), or back.
    static void toggleExchange(GridRows& lines, GridRows& repairs, int row);
    // A line's quantity, prices, amount and discount.
    static LineFigures lineFigures(const QStringList& line);

private:
    const StoreContext& m_shop;
};
