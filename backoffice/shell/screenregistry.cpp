/*
 * Couples a fixed table of screens with factories that are added at run time, so that a screen can
 * be opened by its number. Registration checks number and name against the table and files the
 * factory in a hash keyed by number. Creation finds the factory there, calls it and fills an empty
 * object name or window title from the table, so a screen has to be registered before it can be
 * created.
 */
#include "screenregistry.h"

#include "toolbarscreen.h"

#include <QHash>

namespace {

struct Registered {
    QString name;
    ScreenFactory factory;
};

// Function-local, so screens registering from static initialisers of other files find it built.
QHash<int, Registered>& registry()
{
    static QHash<int, Registered> r;
    return r;
}

}  // namespace

const QList<ScreenEntry>& screenNumberTable()
{
    // The lookups below hand out pointers into this list. They stay valid while the program runs
    // because the list is static and const.
    static const QList<ScreenEntry> table = {
        {105, QStringLiteral("TORVA105"), QStringLiteral("매장코드 관리")},
        {110, QStringLiteral("TORVA110"), QStringLiteral("학교코드 관리")},
        {115, QStringLiteral("TORVA115"), QStringLiteral("복종코드 관리")},
        {125, QStringLiteral("TORVA125"), QStringLiteral("취급학교 설정")},
        {145, QStringLiteral("TORVA145"), QStringLiteral("정상단가 관리")},
        {150, QStringLiteral("TORVA150"), QStringLiteral("특별단가 관리")},
        {155, QStringLiteral("TORVA155"), QStringLiteral("서Master 복종배열")},
        {160, QStringLiteral("TORVA160"), QStringLiteral("POS복종 배열")},
        {162, QStringLiteral("TORVA162"), QStringLiteral("사용자 관리")},
        {170, QStringLiteral("TORVA170"), QStringLiteral("브랜드 관리")},
        {205, QStringLiteral("TORVA205"), QStringLiteral("주관구매등록")},
        {210, QStringLiteral("TORVA210"), QStringLiteral("주관구매현황")},
        {310, QStringLiteral("TORVA310"), QStringLiteral("발주관리")},
        {315, QStringLiteral("TORVA315"), QStringLiteral("입고관리")},
        {320, QStringLiteral("TORVA320"), QStringLiteral("매장이동")},
        {325, QStringLiteral("TORVA325"), QStringLiteral("판매관리")},
        {330, QStringLiteral("TORVA330"), QStringLiteral("재고관리")},
        {335, QStringLiteral("TORVA335"), QStringLiteral("매출관리")},
        {340, QStringLiteral("TORVA340"), QStringLiteral("예약관리")},
        {345, QStringLiteral("TORVA345"), QStringLiteral("고객 착용 사이즈")},
        {350, QStringLiteral("TORVA350"), QStringLiteral("예수관리")},
        {355, QStringLiteral("TORVA355"), QStringLiteral("배송장")},
        {360, QStringLiteral("TORVA360"), QStringLiteral("일계표")},
        {505, QStringLiteral("TORVA505"), QStringLiteral("학교 업로드")},
    };
    return table;
}

const ScreenEntry* gfScreenByNumber(int number)
{
    for (const ScreenEntry& e : screenNumberTable())
        if (e.number == number)
            return &e;
    return nullptr;
}

const ScreenEntry* gfScreenByTypedNumber(const QString& typed)
{
    // Surrounding blanks are dropped and leading zeros do no harm: " 0105 " finds 105. Text such
    // as "10a" or an empty box fails the conversion, and 999 converts but has no entry; both give
    // nullptr.
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok);
    return ok ? gfScreenByNumber(number) : nullptr;
}

const ScreenEntry* gfScreenByName(const QString& name)
{
    for (const ScreenEntry& e : screenNumberTable())
        if (e.name == name)
            return &e;
    return nullptr;
}

bool gfbRegisterScreen(int number, const QString& name, ScreenFactory factory)
{
    const ScreenEntry* e = gfScreenByNumber(number);
    // The null test must come first, since e->name is read next. An empty factory is refused here
    // so that gfCreateScreen can call what it finds without a test, and a second registration of
    // 105 leaves the first in place.
    if (!e || e->name != name || !factory || registry().contains(number))
        return false;
    registry().insert(number, {name, std::move(factory)});
    return true;
}

bool gfbScreenRegistered(int number)
{
    return registry().contains(number);
}

BackOfficeScreen* gfCreateScreen(int number)
{
    const auto it = registry().constFind(number);
    if (it == registry().constEnd())
        return nullptr;
    BackOfficeScreen* screen = it->factory();
    if (!screen)
        return nullptr;
    // Not null: gfbRegisterScreen accepted the number only with a table entry, and the table does
    // not change.
    const ScreenEntry* e = gfScreenByNumber(number);
    if (screen->objectName().isEmpty())
        screen->setObjectName(e->name);
    if (screen->windowTitle().isEmpty())
        screen->setWindowTitle(e->designCaption);
    return screen;
}
