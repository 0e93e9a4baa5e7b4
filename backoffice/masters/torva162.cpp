/*
 * Maintains users and the screens granted to them. Clicking a user in SP2 fills the form and keeps
 * the id in the hidden lblCode, which from then on tells whose rights are listed, which user a
 * save refers to and which one is deleted. That id and the authority in cboGT01 yield the rights
 * in SP1, where clicks toggle grants that stay in the grid until sSaveQuery collects them. m_users
 * runs parallel to the rows of SP2, so the two have to be filled together.
 */
#include "torva162.h"

#include "busyguard.h"
#include "cp949input.h"
#include "layouthelpers.h"
#include "masterparts.h"
#include "messages.h"
#include "spreadgrid.h"
#include "texthelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kLines = 25;
// This text is both what the user sees and the grant flag itself: listing, toggling and saving
// write or compare the same string.
const QString kGranted = QStringLiteral("사용");

// The limit counts CP949 bytes, not characters: a Hangul syllable takes two, so a limit of 10
// would admit 5 syllables or 10 Latin letters.
QLineEdit* entryBox(QWidget* parent, const char* name, int bytes, bool mandatory)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    gsLimitCp949(box, bytes);
    box->setAlignment(Qt::AlignCenter);
    if (mandatory)
        gsMarkMandatory(box);
    return box;
}

}  // namespace

TORVA162::TORVA162()
    : BackOfficeScreen(162)
{
    // Delete, Excel, Preview and Print buttons are off; the Delete command still reaches m_Delete.
    disableButtons(QStringLiteral("TobToolBar1"), 4, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

void TORVA162::buildForm()
{
    fraInput = new QGroupBox(body());
    fraInput->setObjectName(QStringLiteral("fraInput"));
    auto* input = new QGridLayout(fraInput);
    txtID = entryBox(fraInput, "txtID", UserMaster::kIdBytes, true);
    txtName = entryBox(fraInput, "txtName", UserMaster::kNameBytes, true);
    txtPW = entryBox(fraInput, "txtPW", UserMaster::kPasswordBytes, false);
    txtPW->setEchoMode(QLineEdit::Password);
    txtPW->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    cboGT01 = new QComboBox(fraInput);
    cboGT01->setObjectName(QStringLiteral("cboGT01"));
    cboStore = new QComboBox(fraInput);
    cboStore->setObjectName(QStringLiteral("cboStore"));
    auto* states = new QButtonGroup(this);
    auto* stateRow = new QHBoxLayout;
    const QString stateTexts[2] = {QStringLiteral("사용"), QStringLiteral("보류")};
    for (int i = 0; i < 2; ++i) {
        optUSEYN[i] = new QRadioButton(stateTexts[i], fraInput);
        optUSEYN[i]->setObjectName(QStringLiteral("optUSEYN_%1").arg(i));
        states->addButton(optUSEYN[i], i);
        stateRow->addWidget(optUSEYN[i]);
    }
    stateRow->addStretch(1);
    // Keeps the id picked from the list apart from txtID, whose text can differ from it by the
    // time of the save. sInputClear empties it.
    lblCode = new QLabel(fraInput);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblCode->setVisible(false);
    const QString captions[] = {QStringLiteral("아이디"), QStringLiteral("이름"), QStringLiteral("비밀번호"),
                                QStringLiteral("권한"), QStringLiteral("매장")};
    QWidget* fields[] = {txtID, txtName, txtPW, cboGT01, cboStore};
    for (int i = 0; i < 5; ++i) {
        input->addWidget(new QLabel(captions[i], fraInput), i, 0);
        input->addWidget(fields[i], i, 1);
    }
    input->addLayout(stateRow, 5, 1);

    fraAuth = new QGroupBox(QStringLiteral("화면권한 리스트"), body());
    fraAuth->setObjectName(QStringLiteral("fraAuth"));
    auto* auth = new QVBoxLayout(fraAuth);
    SP1 = new SpreadGrid(fraAuth);
    SP1->setObjectName(QStringLiteral("SP1"));
    auth->addWidget(SP1);

    fraList = new QGroupBox(QStringLiteral("조회리스트"), body());
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* list = new QVBoxLayout(fraList);
    SP2 = new SpreadGrid(fraList);
    SP2->setObjectName(QStringLiteral("SP2"));
    list->addWidget(SP2);

    auto* left = new QVBoxLayout;
    left->addWidget(fraInput);
    left->addWidget(fraAuth, 1);
    auto* row = new QHBoxLayout(body());
    row->addLayout(left);
    row->addWidget(fraList, 1);

    fraInput->setMinimumWidth(gfTwipsToPixels(6000));
    fraAuth->setMinimumWidth(gfTwipsToPixels(6000));
    SP1->setMinimumWidth(gfTwipsToPixels(5700));
    gsResizeLayout9(this, fraAuth, fraList, SP1, SP2);

    connect(SP1, &SpreadGrid::clicked, this, &TORVA162::SP1_Click);
    connect(SP2, &SpreadGrid::clicked, this, &TORVA162::SP2_Click);
    // Filling the combo in sGridSet can change its index; m_loaded stays false until formLoad
    // ends, so the rights are not queried during the set-up.
    connect(cboGT01, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loaded)
            cboGT01_Click();
    });
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so m_storeChosen
    // stays false while the code itself positions the combo.
    connect(cboStore, &QComboBox::activated, this, [this] { m_storeChosen = true; });
    for (QLineEdit* box : {txtName, txtPW}) {
        box->installEventFilter(this);
        gsEnterMovesFocus(box);
    }
}

bool TORVA162::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == txtName || watched == txtPW) && event->type() == QEvent::FocusIn)
        gsTextSelectAll(static_cast<QWidget*>(watched));
    return BackOfficeScreen::eventFilter(watched, event);
}

void TORVA162::formLoad()
{
    sGridSet();
    sSelectQuery();
    m_loaded = true;
}

void TORVA162::m_clear()
{
    sInputClear();
    sSelectQuery2();
}
void TORVA162::m_Search() { sSelectQuery(); }
void TORVA162::m_Save() { sSaveQuery(); }
void TORVA162::m_Delete() { cmdDelete_Click(); }

QString TORVA162::editedId() const { return lblCode->text(); }

// Index 0 and an empty combo (-1) both count as no authority and give an empty string.
QString TORVA162::currentAuthority() const
{
    return cboGT01->currentIndex() > 0 ? m_gt01.code(cboGT01->currentIndex()) : QString();
}

void TORVA162::sGridSet()
{
    gsSpreadSetup(*SP1, {{"사용", 5, "M"}, {"화면명", 36, "L"}, {"NO", 0, "L"}});
    SP1->setMaxRows(kLines);
    gsSpreadSetup(*SP2, {{"코드", 10, "M"}, {"이름", 15, "M"}, {"권한", 13, "M"}, {"매장", 15, "M"},
                         {"사용", 7, "M"}, {"PW", 0, "L"}, {"AUTH", 0, "L"}});
    SP2->setMaxRows(kLines);
    // The frozen columns are shaded, which the set-up's frozen count alone does not do.
    gsSpreadColsFrozen(*SP2, 3);

    gsComboReadCode(cboGT01, m_gt01, QStringLiteral("GT001"), QString(), false);

    if (const std::optional<QList<QPair<QString, QString>>> read = m_logic.listShops()) {
        const QList<QPair<QString, QString>>& shops = *read;
        cboStore->clear();
        // Rows of m_stores and entries of cboStore share one index: row 0 is the blank entry with
        // code "**", and the shop at position 2 of the list is row 3 and entry 3. Skipping or
        // sorting entries in one of them alone would make a save take another shop's code.
        m_stores.clear();
        m_stores.resize(int(shops.size()) + 2);
        m_stores.setRow(0, QStringLiteral("**"), QStringLiteral("**"), QStringLiteral("**"));
        cboStore->addItem(QString());
        for (int i = 0; i < shops.size(); ++i) {
            m_stores.setRow(i + 1, shops.at(i).first, shops.at(i).second, QStringLiteral(" "));
            cboStore->addItem(shops.at(i).second);
        }
        cboStore->setCurrentIndex(0);
    }
    sInputClear();
}

// Resets the form for a new entry. Once m_loaded is set, moving cboGT01 back to 0 can list rights
// through cboGT01_Click, so m_clear and sSelectQuery bring SP1 into its final state after this
// call, not before.
void TORVA162::sInputClear()
{
    gsFormClear(this);
    cboGT01->setCurrentIndex(cboGT01->count() > 0 ? 0 : -1);
    cboStore->setCurrentIndex(cboStore->count() > 0 ? 0 : -1);
    lblCode->clear();
    optUSEYN[0]->setChecked(true);
    m_pickedStoreCd.clear();
    m_storeChosen = false;
}

void TORVA162::sSelectQuery()
{
    masterparts::guarded(QStringLiteral("TORVA162"), QStringLiteral("sSelectQuery"), [this] {
        BusyCursor busy;
        const std::optional<QList<UserListRow>> read = m_logic.listUsers();
        if (!read)
            return;
        const QList<UserListRow>& rows = *read;
        if (rows.isEmpty()) {
            m_users.clear();
            masterparts::blankLines(*SP2, kLines);
            setQueryResult(0);
            return;
        }
        sInputClear();
        RedrawOff redraw{SP2, SP1};
        SP2->setMaxRows(0);
        m_users = rows;
        for (int i = 0; i < rows.size(); ++i) {
            const UserListRow& u = rows.at(i);
            const int r = i + 1;
            SP2->setMaxRows(r);
            // Column 6 stays empty: a password is never loaded into a grid.
            const QString cells[] = {u.userId, u.userName, u.authorityName, u.storeName,
                                     u.inUse ? QStringLiteral("사용") : QStringLiteral("보류"), QString(), u.authority};
            for (int c = 0; c < 7; ++c)
                masterparts::setListCell(*SP2, r, c + 1, cells[c]);
            setQueryResult(r);
        }
        if (SP2->MaxRows() < kLines)
            SP2->setMaxRows(kLines);
        // Has to follow sInputClear, which may just have filled SP1: with no user picked, the
        // rights list is left empty.
        SP1->setMaxRows(0);
    });
}

void TORVA162::SP2_Click(int, int row)
{
    if (row < 1)
        return;
    // Three users are padded to 25 lines, so a click on row 4 finds no entry in m_users and fills
    // the form from a default row instead.
    const UserListRow u = row <= m_users.size() ? m_users.at(row - 1) : UserListRow();
    // The id is set before the authority, because a changed cboGT01 index runs sSelectQuery2 at
    // once and that reads lblCode.
    lblCode->setText(u.userId);
    txtID->setText(u.userId);
    txtName->setText(u.userName);
    txtPW->clear();
    gfbComboFindCode(cboGT01, m_gt01, u.authority);
    // The shop by its code: a closed shop, or none, shows the blank entry, and the save keeps
    // what is stored unless the operator chooses another entry.
    gfbComboFindCode(cboStore, m_stores, u.storeCd);
    m_pickedStoreCd = u.storeCd;
    m_storeChosen = false;
    optUSEYN[u.inUse ? 0 : 1]->setChecked(true);
    // When the new user has the same authority as the form showed before, the combo index does not
    // change and no signal lists the rights, so they are queried here.
    sSelectQuery2();
}

void TORVA162::cboGT01_Click() { sSelectQuery2(); }

// Lists the screens with their grants for the id in lblCode and the authority now in the combo,
// replacing toggles not yet saved. A read without a value leaves SP1 as it was.
void TORVA162::sSelectQuery2()
{
    masterparts::guarded(QStringLiteral("TORVA162"), QStringLiteral("sSelectQuery2"), [this] {
        BusyCursor busy;
        const std::optional<QList<UserRightRow>> read = m_logic.listRights(lblCode->text(), currentAuthority());
        if (!read)
            return;
        const QList<UserRightRow>& rows = *read;
        if (rows.isEmpty()) {
            masterparts::blankLines(*SP1, kLines);
            setQueryResult(0);
            return;
        }
        RedrawOff redraw{SP1};
        SP1->setMaxRows(0);
        for (int i = 0; i < rows.size(); ++i) {
            const int r = i + 1;
            SP1->setMaxRows(r);
            masterparts::setListCell(*SP1, r, 1, rows.at(i).granted ? kGranted : QString());
            masterparts::setListCell(*SP1, r, 2, rows.at(i).name);
            masterparts::setListCell(*SP1, r, 3, rows.at(i).progId);
            setQueryResult(r);
        }
        if (SP1->MaxRows() < kLines)
            SP1->setMaxRows(kLines);
    });
}

// Toggles the grant in column 1. Nothing is stored here; sSaveQuery picks up the flags.
void TORVA162::SP1_Click(int col, int row)
{
    // Blank filler lines name no entry: nothing to grant.
    if (col != 1 || row < 1 || gfSpreadGetText(*SP1, row, 3).trimmed().isEmpty())
        return;
    masterparts::setListCell(*SP1, row, 1, gfSpreadGetText(*SP1, row, 1) == kGranted ? QString() : kGranted);
}

void TORVA162::sSaveQuery()
{
    masterparts::guarded(QStringLiteral("TORVA162"), QStringLiteral("sSaveQuery"), [this] {
        UserInput in;
        in.userId = txtID->text();
        in.userName = txtName->text();
        in.password = txtPW->text();
        in.authority = currentAuthority();
        const int shop = cboStore->currentIndex();
        in.storeCd = shop > 0 ? m_stores.code(shop) : QStringLiteral("**");
        // For a picked user the stored shop wins unless the combo was used. If the stored shop is
        // closed, the combo shows its blank entry and the line above gives "**"; this puts the
        // stored code back. Choosing the blank entry by hand sets m_storeChosen, so "**" is then
        // saved.
        if (!editedId().trimmed().isEmpty() && !m_storeChosen && !m_pickedStoreCd.isEmpty())
            in.storeCd = m_pickedStoreCd;
        in.inUse = optUSEYN[0]->isChecked();
        QStringList granted;
        const int rows = SP1->MaxRows();
        // The scan covers the filler lines too, but those carry no flag, since SP1_Click ignores
        // lines without a screen code.
        for (int r = 1; r <= rows; ++r)
            if (gfSpreadGetText(*SP1, r, 1) == kGranted)
                granted << gfSpreadGetText(*SP1, r, 3);

        // The picked id goes along with the typed one in the input; it is empty when no user was
        // picked from the list.
        Outcome result = whileBusy([&] { return m_logic.save(editedId(), in, granted); });
        gsShowOutcome(result);
        if (!result.ok())
            return;
        // sSelectQuery clears the form itself just when it reads at least one user, so this call
        // empties it in the other cases too.
        sInputClear();
        sSelectQuery();
    });
}

void TORVA162::cmdDelete_Click()
{
    masterparts::guarded(QStringLiteral("TORVA162"), QStringLiteral("cmdDelete_Click"), [this] {
        // Deletion goes by the picked user; an id merely typed into txtID does not count.
        if (editedId().isEmpty())
            return;
        if (gfMessage(95) != QLatin1String("OK"))
            return;
        Outcome result = whileBusy([&] { return m_logic.remove(editedId()); });
        gsShowOutcome(result);
        // A user deleted meanwhile leaves the list too.
        if (!result.isFailed())
            sSelectQuery();
    });
}
