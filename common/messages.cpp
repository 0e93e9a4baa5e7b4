/*
 * Finds the text and kind of a message, hands it to the current sink, and turns the sink's answer
 * number into "OK" or "NO". `gfMessage` and `gfMessageText` both go through `showBox`, which also
 * leaves the raw number in `gsMsgResult`, a global that the next message overwrites. The sink in
 * use is the one set by `setMessageSink`, else the default one, which starts as the console. Apart
 * from the messages, it supplies the wording for database failures and the way the program ends.
 */
#include "messages.h"

#include <QCoreApplication>
#include <QHash>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

// A box answered No leaves "7" here, not "NO", so a test for "NO" finds a message that was not
// shown and misses a refusal.
QString gsMsgResult = QStringLiteral("NO");

namespace {

// The table is built on the first call and shared by reference afterwards, so a lookup copies at
// most the one entry it finds.
const QHash<int, CatalogueEntry>& catalogue()
{
    // The kind decides more than the icon: only a Question offers Yes and No. If an entry such as
    // 12 became Information, `gfMessage` would return "OK" from both the console and the message
    // boxes, and a caller waiting for consent would go ahead. A number entered twice keeps only
    // its later entry.
    static const QHash<int, CatalogueEntry> entries = {
        {2, {MsgKind::Warning, QStringLiteral("사용자 ID 혹은 PassWord가 정확하지 않습니다." "\r\n" "확인 후 다시 시도하십시요.")}},
        {3, {MsgKind::Warning, QStringLiteral("프로그램을 중복하여 실행 할 수 없습니다.")}},
        {4, {MsgKind::Warning, QStringLiteral("로그인이 안되었습니다. 로그인 후 사용하십시오!!")}},
        {5, {MsgKind::Warning, QStringLiteral("SQL문을 실행할 수 없습니다." "\r\n" "확인 후 다시 시도하십시요.")}},
        {11, {MsgKind::Information, QStringLiteral("조회된 내용이 없습니다.")}},
        {12, {MsgKind::Question, QStringLiteral("저장(수정) 하시겠습니까?")}},
        {13, {MsgKind::Information, QStringLiteral("저장 되었습니다.")}},
        {14, {MsgKind::Question, QStringLiteral("삭제 하시겠습니까?")}},
        {15, {MsgKind::Caution, QStringLiteral("사용 등록된 프로그램이 없습니다." "\r\n" "전산 관리자에게 문의하여 주십시오.")}},
        {16, {MsgKind::Question, QStringLiteral("입력을 취소 하시겠습니까?")}},
        {17, {MsgKind::Warning, QStringLiteral("SQL문을 실행할 수 없습니다.")}},
        {18, {MsgKind::Warning, QStringLiteral("비밀번호는 4글자 이상이어야 합니다.")}},
        {19, {MsgKind::Warning, QStringLiteral("신규비밀번호와 신규확인 비밀번호가" "\r\n" "일치하지 않습니다.")}},
        {20, {MsgKind::Warning, QStringLiteral("기존비밀번호가 일치하지 않거나 사용자가 없습니다.")}},
        {22, {MsgKind::Caution, QStringLiteral("초록색깔은 필수입력입니다. 입력해 주십시오.")}},
        {23, {MsgKind::Caution, QStringLiteral("환경정보 파일이 없습니다.!(Save)" "\r\n" "확인 하십시오.")}},
        {24, {MsgKind::Caution, QStringLiteral("동일한 명칭이 입력되어 있습니다. 명칭을 바꿔서 등록하시오.")}},
        {25, {MsgKind::Caution, QStringLiteral("사용 학교수는 60개를 넘을 수 없습니다. 담당자에게 연락바랍니다.")}},
        {94, {MsgKind::Caution, QStringLiteral("(하르노크) FTP서버에 접속을 할 수 없습니다. 담당자에게 연락 부탁드립니다.")}},
        {95, {MsgKind::Question, QStringLiteral("공통코드 삭제시 자료조회가 안될수도 있습니다." "\r\n" "가능한한 사용여부를 미사용으로 하십시요." "\r\n" "삭제 하시겠습니까?")}},
        {96, {MsgKind::Question, QStringLiteral("매출전표를 삭제합니다." "\r\n" "삭제한 매출전표는 복구가 불가능 합니다." "\r\n" "삭제 하시겠습니까?")}},
        {97, {MsgKind::Question, QStringLiteral("Data 삭제시 복원이 불가능 합니다." "\r\n" "삭제 하시겠습니까?")}},
        {99, {MsgKind::Question, QStringLiteral("프로그램을 종료 하시겠습니까?")}},
        {910, {MsgKind::Information, QStringLiteral("거래처코드를 입력하여 주십시오 ")}},
        {911, {MsgKind::Information, QStringLiteral("상품코드를 입력하여 주십시오 ")}},
        {912, {MsgKind::Information, QStringLiteral("주문수량을 입력하여 주십시오 ")}},
        {913, {MsgKind::Information, QStringLiteral("이미 입고된 수량이 있습니다." "\r\n" "주문전표를 수정 또는 삭제할 수 없습니다.")}},
        {914, {MsgKind::Information, QStringLiteral("주문전표가 없습니다.")}},
        {920, {MsgKind::Information, QStringLiteral("입고수량을 입력하여 주십시오")}},
        {921, {MsgKind::Information, QStringLiteral("입고금액을 입력하여 주십시오")}},
        {932, {MsgKind::Information, QStringLiteral("수량을 입력하여 주십시오 ")}},
        {8001, {MsgKind::Information, QStringLiteral("전용등록 시 학교는 2곳 이상이어야 합니다. ")}},
        {8002, {MsgKind::Information, QStringLiteral("주민등록번호를 입력하여 주십시오 ")}},
        {8003, {MsgKind::Information, QStringLiteral("우편번호를 입력하여 주십시오 ")}},
        {8004, {MsgKind::Information, QStringLiteral("부서를 선택하여 주십시오 ")}},
        {8005, {MsgKind::Information, QStringLiteral("직급을 선택하여 주십시오 ")}},
        {8006, {MsgKind::Information, QStringLiteral("센터를 선택하여 주십시오 ")}},
        {8010, {MsgKind::Information, QStringLiteral("상품명을 입력하여 주십시오 ")}},
        {8011, {MsgKind::Information, QStringLiteral("단축명을 입력하여 주십시오 ")}},
        {8012, {MsgKind::Information, QStringLiteral("상품코드를 입력하여 주십시오 ")}},
        {8013, {MsgKind::Information, QStringLiteral("기등록된 코드가 존재합니다." "\r\n" "새로운 코드로 재등록하여 주십시요.")}},
        {8014, {MsgKind::Information, QStringLiteral("수당이름을 입력하여 주십시오 ")}},
        {8015, {MsgKind::Information, QStringLiteral("직급이름을 입력하여 주십시오 ")}},
        {8016, {MsgKind::Information, QStringLiteral("과거일자로 수정은 불가합니다. ")}},
        {8020, {MsgKind::Information, QStringLiteral("사업자 등록번호를 입력하여 주십시오 ")}},
        {8021, {MsgKind::Information, QStringLiteral("거래처 이름을 입력하여 주십시오 ")}},
        {8031, {MsgKind::Information, QStringLiteral("전월 집계를 처리 후 사용하십시요. " "\r\n" "전월 집계가 안된 상품이 있어 월 수불부를 작성할 수 없습니다.")}},
        {8050, {MsgKind::Information, QStringLiteral("받을 금액을 초과한 상태로 " "\r\n" "미수금, 카드, 계좌 결제는 할 수 없습니다.")}},
        {8051, {MsgKind::Information, QStringLiteral("현금영수증 발급구분을 선택하여야 합니다. ")}},
        {8052, {MsgKind::Information, QStringLiteral("현금영수증을 발급할 대상의 정보를 입력하여야 합니다. ")}},
        {8053, {MsgKind::Information, QStringLiteral("결제할 금액이 남아 있습니다. 결제가 완료되기 이전에 중지할 수 없습니다.")}},
        {8054, {MsgKind::Information, QStringLiteral("결제할 금액이 없습니다. 모든 결제가 완료되었습니다.")}},
        {8055, {MsgKind::Information, QStringLiteral("결제할 금액이 없습니다. 결제금액을 입력해 주세요.")}},
        {8056, {MsgKind::Information, QStringLiteral("정상적으로 결제가 완료되었습니다." "\r\n" "하지만 프린터에 문제가 생겨 영수증 출력을 못 합니다." "\r\n" "영수증 재발행 기능으로 영수증을 출력하세요.")}},
        {8057, {MsgKind::Information, QStringLiteral("결재이력이 존재합니다. 삭제할 수 없습니다." "\r\n" "삭제하시려면 결재내역을 모두 취소 후 삭제해 주세요.")}},
        {8058, {MsgKind::Information, QStringLiteral("결재 취소할 내역을 선택 후 처리하세요." "\r\n" "  ")}},
        {8059, {MsgKind::Information, QStringLiteral("고객정보를 등록하시고 재실행하여 주십시오." "\r\n" "  ")}},
        {8060, {MsgKind::Information, QStringLiteral("이름, 연락처, 배송지 모두 필수 입력입니다." "\r\n" "  ")}},
        {8061, {MsgKind::Information, QStringLiteral("연도를 선택하시오." "\r\n" "  ")}},
        {8062, {MsgKind::Information, QStringLiteral("발주일자, 입고일자, 출고일자는 오늘보다 작을 수 없습니다." "\r\n" "  ")}},
        {8063, {MsgKind::Information, QStringLiteral("발주처, 출고처 없이 등록할 수 없습니다." "\r\n" "  ")}},
        {8064, {MsgKind::Information, QStringLiteral("발주 연식 없이 등록할 수 없습니다." "\r\n" "  ")}},
        {8065, {MsgKind::Information, QStringLiteral("미입고 잔량에 대한 처리구분이 선택되지 않은 건이 존재합니다." "\r\n" "미입잔량처리 구분을 선택하시오. ")}},
        {8066, {MsgKind::Information, QStringLiteral("입고매장 없이 등록할 수 없습니다." "\r\n" "  ")}},
        {8067, {MsgKind::Information, QStringLiteral("매장 없이 등록할 수 없습니다." "\r\n" "  ")}},
        {8068, {MsgKind::Information, QStringLiteral("시즌, 브랜드는 필수 선택사항 입니다." "\r\n" "  ")}},
        {8069, {MsgKind::Information, QStringLiteral("연도, 출고처를 선택하시오." "\r\n" "  ")}},
        {8070, {MsgKind::Information, QStringLiteral("연도, 출고처, 입고처를 선택하시오." "\r\n" "  ")}},
        {8071, {MsgKind::Information, QStringLiteral("오류가 있는 데이터를 정리 후 등록하시오." "\r\n" "  ")}},
        {8072, {MsgKind::Question, QStringLiteral("체크한 모든 데이터를 수정합니다." "\r\n" "  ")}},
        {8073, {MsgKind::Question, QStringLiteral("체크한 모든 데이터를 삭제합니다." "\r\n" "삭제한 데이터는 복구할 수 없습니다.  ")}},
        {8074, {MsgKind::Information, QStringLiteral("수정할 내용을 확인하시오." "\r\n" "  ")}},
        {8075, {MsgKind::Information, QStringLiteral("시작일자와 종료일자를 확인하세요." "\r\n" "종료일자가 작을 수 없습니다.")}},
        {8076, {MsgKind::Information, QStringLiteral("계약연식은 4자리로 입력하세요." "\r\n" " ")}},
        {8077, {MsgKind::Question, QStringLiteral("삭제된 데이터는 복구할 수 없습니다." "\r\n" "등록된 학생명단이 있다면 함께 지워집니다.")}},
        {8078, {MsgKind::Information, QStringLiteral("인수자를 입력 후 처리하세요." "\r\n" " ")}},
        {8079, {MsgKind::Information, QStringLiteral("배송번호를 입력 후 처리하세요." "\r\n" " ")}},
        {8080, {MsgKind::Information, QStringLiteral("기 처리된 이력이 있습니다." "\r\n" "학교이체금액을 0원으로 합니다.")}},
        {8081, {MsgKind::Information, QStringLiteral("재고 초기화가 안된 품목이 있습니다." "\r\n" "재고를 다시 등록하시려면 재고삭제 후 처리하시오.")}},
        {8082, {MsgKind::Information, QStringLiteral("기 처리된 품목입니다." "\r\n" "수정할 수 없습니다.")}},
        {8083, {MsgKind::Information, QStringLiteral("등록일자를 미래일자로 할 수 없습니다." "\r\n" " ")}},
        {8084, {MsgKind::Question, QStringLiteral("삭제된 데이터는 복구할 수 없습니다." "\r\n" "삭제하시겠습니까?")}},
        {8085, {MsgKind::Information, QStringLiteral("한 품목 이상 선택이 있어야 합니다." "\r\n" "택배 품목을 선택 해 주세요.")}},
        {8086, {MsgKind::Information, QStringLiteral("유효한 날자가 아닙니다." "\r\n" "확인 하시오.")}},
        {8087, {MsgKind::Question, QStringLiteral("강제취소는 프로그램 데이터만 취소됩니다. 실제 환불은 판매 결재정보를 확인하신 후에 카드사로 전화하여 환불 조치하여 주십시오." "\r\n" "강제 취소하시겠습니까?")}},
        {8088, {MsgKind::Information, QStringLiteral("SIZE는 한가지로만 선택 가능 합니다. " "\r\n" "SIZE 추가는 판매화면에서 처리해 주세요.")}},
        {8089, {MsgKind::Information, QStringLiteral("이체기간에 중첩이 있습니다." "\r\n" "등록할 수 없습니다.")}},
        {8090, {MsgKind::Information, QStringLiteral("등록되지 않은 복종입니다." "\r\n" "삭제 후 처리하세요.")}},
        {8091, {MsgKind::Information, QStringLiteral("외부RT 시에는 입고처, 입고처전화, 입고처주소 모두 필수입니다." "\r\n" "입력 후 처리하세요.")}},
        {8092, {MsgKind::Information, QStringLiteral("입고처 필수입니다." "\r\n" "선택 후 처리하세요.")}},
        {8150, {MsgKind::Information, QStringLiteral("프린터에 문제가 생겨 마감 전표 출력을 못 합니다." "\r\n" "출력 버튼으로 다시 출력하세요.")}},
        {8160, {MsgKind::Information, QStringLiteral("프린터에 문제가 생겨 택배 태그 출력을 못 합니다." "\r\n" "Tag 버튼으로 다시 출력하세요.")}},
        {9001, {MsgKind::Information, QStringLiteral("동일 사용자ID가 존재합니다. 다른ID를 사용하십시요 ")}},
        {9002, {MsgKind::Information, QStringLiteral("사용자ID가 존재하지 않습니다. ")}},
    };
    return entries;
}

// Without a window system (the database tool, a test without its own sink): standard error, and
// No to every question, the answer that changes nothing.
class ConsoleSink : public MessageSink {
public:
    int show(const ShownMessage& m) override
    {
        // The text is passed as an argument and not as the format, so a percent sign in a message
        // prints as it stands.
        std::fprintf(stderr, "[%s] %s\n", m.title.toUtf8().constData(), m.text.toUtf8().constData());
        return m.kind == MsgKind::Question ? 7 : 1;
    }
};

ConsoleSink g_consoleSink;
// Neither pointer owns its sink: whoever installs one must keep it alive until it is replaced.
// This one is never null, which lets `showBox` call the sink without a test.
MessageSink* g_defaultSink = &g_consoleSink;
// Null means that no replacement is set and the default sink answers.
MessageSink* g_sink = nullptr;
std::function<void(int)> g_terminate;

// The one place where a box is shown and its answer recorded. The callers set `gsMsgResult` to
// "NO" beforehand, and it keeps that value while the box is open.
QString showBox(MsgKind kind, const QString& text, int number)
{
    // The sink is looked up for each box, so a newly set sink takes effect from the next message.
    const int answer = messageSink()->show({kind, gfMessageTitle(kind), text, number});
    gsMsgResult = QString::number(answer);
    // 6 (Yes) leaves "6" in `gsMsgResult` and returns "OK"; 7 (No) leaves "7" and returns "NO". A
    // number other than 1 and 6 counts as "NO", so a new sink has to keep to these answers.
    return (answer == 1 || answer == 6) ? QStringLiteral("OK") : QStringLiteral("NO");
}

}  // namespace

// On an unknown number `entry` is left untouched, and `gfMessage` relies on that for its fallback
// text. `entry` may be null when only the existence of the number matters.
bool gfMessageLookup(int number, CatalogueEntry* entry)
{
    const auto it = catalogue().find(number);
    if (it == catalogue().end())
        return false;
    if (entry) *entry = it.value();
    return true;
}

QString gfMessageTitle(MsgKind kind)
{
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added without a title. Such a value would get the empty title below.
    switch (kind) {
    case MsgKind::Warning: return QStringLiteral("경  고");
    case MsgKind::Caution: return QStringLiteral("주  의");
    case MsgKind::Information: return QStringLiteral("정  보");
    case MsgKind::Question: return QStringLiteral("선  택");
    }
    return {};
}

void setMessageSink(MessageSink* sink) { g_sink = sink; }
MessageSink* messageSink() { return g_sink ? g_sink : g_defaultSink; }
// Null is replaced by the console sink here, which keeps the default pointer valid at all times.
void setDefaultMessageSink(MessageSink* sink) { g_defaultSink = sink ? sink : &g_consoleSink; }

// The catalogue goes before the caller's text: number 12 with the text "x" shows the catalogue's
// question and drops "x". Number 7 is not in the catalogue, so with "x" it shows "x" as a Caution,
// and without a text it shows nothing and returns an empty string, which is neither "OK" nor "NO".
QString gfMessage(int number, const QString& text)
{
    // Reset before the early return below; otherwise the "6" of an earlier question would still
    // stand after a message that was not shown.
    gsMsgResult = QStringLiteral("NO");
    // Filled with the caller's text first, so that a failed lookup leaves a complete entry to
    // show.
    CatalogueEntry entry{MsgKind::Caution, text};
    gfMessageLookup(number, &entry);
    if (entry.text.isEmpty())
        return {};
    return showBox(entry.kind, entry.text, number);
}

QString gfMessageText(const QString& text, const QString&, const QString&, const QString&)
{
    gsMsgResult = QStringLiteral("NO");
    // Unlike `gfMessage`, this makes no test for an empty text, so an empty box would be shown.
    // Number 0 tells the sink that the text has no catalogue entry.
    return showBox(MsgKind::Warning, text, 0);
}

// Only supplies the words; showing them is left to the caller.
QString gfDbFailureText(DbFailure kind)
{
    switch (kind) {
    // Uses catalogue entry 5, so the wording is kept in one place. If that entry were removed, the
    // lookup would fail and the user would get an empty text.
    case DbFailure::Statement: {
        CatalogueEntry entry;
        gfMessageLookup(5, &entry);
        return entry.text;
    }
    // This text and the lock wait text below tell the user that nothing was saved, so they fit
    // only where the work was not committed.
    case DbFailure::ConnectionLost:
        return QStringLiteral("서버와의 연결이 끊어졌습니다. 작업은 저장되지 않았습니다." "\r\n" "잠시 후 다시 시도하십시오.");
    case DbFailure::LockWait:
        return QStringLiteral("다른 단말기나 프로그램이 같은 자료를 사용하고 있어 더 기다리지 않았습니다." "\r\n"
                              "저장되지 않았습니다. 잠시 후 다시 시도하십시오.");
    case DbFailure::RefusedCharacter:
        return QStringLiteral("입력한 글자 중에 저장할 수 없는 문자(제어 문자)가 있습니다." "\r\n"
                              "그 문자를 지우고 다시 시도하십시오.");
    case DbFailure::CannotConnect:
        return QStringLiteral("데이터베이스에 연결할 수 없습니다." "\r\n"
                              "설정 파일(Quelmo.ini)의 DATABASE 항목과 서버의 상태를 확인하십시오.");
    }
    return {};
}

// An empty function removes the handler and brings back the real exit.
void setTerminateHandler(std::function<void(int)> handler) { g_terminate = std::move(handler); }

void gsTerminate(int code)
{
    // A handler may return, and then `gsTerminate` returns too: code after a call to it can run
    // and must not count on the program having ended.
    if (g_terminate) {
        g_terminate(code);
        return;
    }
    // `_Exit` runs no destructors and no exit handlers and need not write out buffered output, so
    // the streams are flushed first. Whatever else has to be closed or committed must be finished
    // before the call.
    std::fflush(nullptr);
    std::_Exit(code);
}
