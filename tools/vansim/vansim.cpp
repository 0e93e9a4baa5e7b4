// A stand-in for the card-approval library: the same export, the same request and answer texts,
// no network. It checks every request's layout and answers as a card company does: every approval
// and every cancel gets an approval number of its own, so that the same card charged twice for the
// same amount (by one terminal or by two) is two approvals, never one. The card number is derived
// from the request's bytes, and the approval time is the time of the call, as the host tells it
// through QuelmoVanSimClock (the terminal gives its own clock before each call), else the
// computer's local time.
//
// Approval numbers have eight digits, too few for a number unique by construction among
// processes. Each process starts at a point picked from the wall clock in nanoseconds and its
// process id, and counts up from there: one process never repeats a number (for 100,000,000
// calls), and two processes, at once or one after the other, meet only when their runs of numbers
// overlap: a chance of about n in 50,000,000 for n calls each.
//
// QUELMO_VANSIM_NUMBERS=fixed derives the approval number from the request's bytes as well, for a
// kept output that must come out the same on every run: identical requests at a stopped clock then
// get identical answers.
//
// Which answer a well-formed request gets is chosen by its amount field (won):
//
//   1,004   refused: result code "8001", text "거래거절 한도초과" followed by the card number
//   1,005   call failure: status -1 (time-out), nothing written
//   1,006   approved ("0000") but cut short: ten items only
//   1,007   approved, but the amount item is text ("일천칠원")
//   other   approved (message type "0100") or cancelled ("0420")
//
// The environment variable QUELMO_VANSIM_ANSWER, when set to "approve", "refuse", "timeout",
// "short" or "textamount", gives that answer whatever the amount. A request whose layout is wrong
// is refused with result code "9001" ("전문 형식 오류").
//
// Answer items (separated by FS, counted from 0): 0 message type of the answer, 1 result code,
// 2 text, 3 transaction code, 4 terminal id, 5 shop code, 6 card number (a cash receipt: the
// identity sent), 8 issuer code, 10 card type, 11 instalment or receipt kind, 12 approval time
// "YYMMDDHHMMSS", 15 amount, 16 VAT part, 21 approval number; the others are empty.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#define VANSIM_EXPORT extern "C" __declspec(dllexport)
#define VANSIM_CALL __stdcall
#else
#define VANSIM_EXPORT extern "C" __attribute__((visibility("default")))
#define VANSIM_CALL
#include <unistd.h>
#endif

namespace {

constexpr char kStx = 0x02;
constexpr char kFs = 0x1c;
constexpr char kEtx = 0x03;
constexpr int kBufferBytes = 2048;

// Texts in CP949, as the vendor library writes them.
const char* const kTestCard = "\xBD\xC3\xC7\xE8\xC4\xAB\xB5\xE5";                  // 시험카드
const char* const kApproved = "\xC1\xA4\xBB\xF3\xBD\xC2\xC0\xCE";                  // 정상승인
const char* const kCancelled = "\xC1\xA4\xBB\xF3\xC3\xEB\xBC\xD2";                 // 정상취소
const char* const kLimit = "\xB0\xC5\xB7\xA1\xB0\xC5\xC0\xFD \xC7\xD1\xB5\xB5\xC3\xCA\xB0\xFA";  // 거래거절 한도초과
const char* const kBadLayout = "\xC0\xFC\xB9\xAE \xC7\xFC\xBD\xC4 \xBF\xC0\xB7\xF9";  // 전문 형식 오류
const char* const kTextAmount = "\xC0\xCF\xC3\xB5\xC4\xA5\xBF\xF8";                // 일천칠원

enum class Answer { Approve, Refuse, Timeout, Short, TextAmount };

// The host's clock of the coming call, "YYMMDDHHMMSS"; empty until a host gives one.
std::string g_hostClock;

struct Request {
    std::string messageType;  // "0100" or "0420"
    std::string tranCode;     // "A01000" or "C01000"
    std::string terminalId;
    std::string shopCode;
    std::vector<std::string> body;
    bool card = false;
    bool cancel = false;
    long long amount = 0;
};

std::vector<std::string> split(const std::string& text, char sep)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == sep) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

bool allDigits(const std::string& s, size_t width = 0)
{
    if (s.empty() || (width && s.size() != width)) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool allBlanks(const std::string& s)
{
    for (char c : s)
        if (c != ' ') return false;
    return true;
}

long long nine(const std::string& s) { return std::atoll(s.c_str()); }

// The request's fields when its layout is right.
bool parse(const char* bytes, short length, Request* out)
{
    if (!bytes || length < 6) return false;
    const std::string req(bytes, strnlen(bytes, size_t(length) + 1));
    if (req.size() != size_t(length) || req[0] != kStx || req.back() != kEtx) return false;
    const std::string count = req.substr(1, 4);
    if (!allDigits(count, 4) || std::atoi(count.c_str()) != int((req.size() - 5) % 10000)) return false;
    // Header: type 4, code 6, terminal id 10, shop code 4, free field 16, blanks 12 and 4, "0", "00001", FS.
    if (req.size() < 5 + 63) return false;
    const std::string head = req.substr(5, 63);
    out->messageType = head.substr(0, 4);
    out->tranCode = head.substr(4, 6);
    out->terminalId = head.substr(10, 10);
    out->shopCode = head.substr(20, 4);
    if (out->messageType != "0100" && out->messageType != "0420") return false;
    if (out->tranCode != "A01000" && out->tranCode != "C01000") return false;
    if (!allBlanks(head.substr(40, 16)) || head.substr(56, 6) != "000001" || head[62] != kFs) return false;
    out->card = out->tranCode == "A01000";
    out->cancel = out->messageType == "0420";

    const std::string rest = req.substr(5 + 63, req.size() - 5 - 63 - 1);
    const size_t fields = out->card ? 9 : 11;
    const size_t trailer = out->card ? 15 : 5;
    std::vector<std::string> parts = split(rest, kFs);
    if (parts.size() != fields + trailer) return false;
    for (size_t i = fields; i < parts.size(); ++i)
        if (!parts[i].empty()) return false;
    parts.resize(fields);
    out->body = parts;

    // Amount, supply, two zero fields and VAT: card fields 3-7, cash-receipt fields 4-8 (from 1).
    const size_t a = out->card ? 2 : 3;
    for (size_t i = a; i < a + 5; ++i)
        if (!allDigits(parts[i], 9)) return false;
    out->amount = nine(parts[a]);
    if (nine(parts[a + 4]) != out->amount / 11 || nine(parts[a + 1]) + nine(parts[a + 4]) != out->amount) return false;
    if (nine(parts[a + 2]) != 0 || nine(parts[a + 3]) != 0) return false;
    const std::string& approvedAt = parts[a + 5];
    const std::string& approvalNo = parts[a + 6];
    if (out->card) {
        if (parts[0] != "99" || !allDigits(parts[1], 2)) return false;
    } else {
        if (parts[0] != "10" || !allDigits(parts[1])) return false;
        const std::string& kind = parts[2];
        if (kind != "0" && kind != "1" && (out->cancel || kind != "2")) return false;
        if (parts[10] != (out->cancel ? "1" : "0")) return false;
    }
    if (out->cancel) {
        if (approvedAt.empty() || approvalNo.empty()) return false;
    } else {
        if (!allDigits(approvedAt, 6) || !approvalNo.empty()) return false;
    }
    return true;
}

uint64_t fnv1a(const char* bytes, size_t n)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i) {
        h ^= uint8_t(bytes[i]);
        h *= 1099511628211ull;
    }
    return h;
}

std::string digits(uint64_t value, int width)
{
    std::string s(size_t(width), '0');
    for (int i = width - 1; i >= 0; --i) {
        s[size_t(i)] = char('0' + value % 10);
        value /= 10;
    }
    return s;
}

constexpr uint64_t kApprovalNumbers = 100000000ull;  // eight digits

uint64_t scrambled(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

uint64_t processId()
{
#ifdef _WIN32
    return uint64_t(_getpid());
#else
    return uint64_t(getpid());
#endif
}

// The first approval number of this process: processes started in the same nanosecond still
// differ by their id, and a process id used again starts elsewhere by the time.
uint64_t firstApprovalNumber()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const uint64_t ns = uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    return scrambled(ns ^ scrambled(processId())) % kApprovalNumbers;
}

// An approval number no earlier call of this process got.
std::string newApprovalNumber()
{
    static const uint64_t first = firstApprovalNumber();
    static std::atomic<uint64_t> given{0};
    return digits((first + given++) % kApprovalNumbers, 8);
}

bool fixedNumbers()
{
    const char* numbers = std::getenv("QUELMO_VANSIM_NUMBERS");
    return numbers && std::strcmp(numbers, "fixed") == 0;
}

Answer chosen(long long amount)
{
    if (const char* forced = std::getenv("QUELMO_VANSIM_ANSWER")) {
        const std::string f = forced;
        if (f == "approve") return Answer::Approve;
        if (f == "refuse") return Answer::Refuse;
        if (f == "timeout") return Answer::Timeout;
        if (f == "short") return Answer::Short;
        if (f == "textamount") return Answer::TextAmount;
    }
    switch (amount) {
    case 1004: return Answer::Refuse;
    case 1005: return Answer::Timeout;
    case 1006: return Answer::Short;
    case 1007: return Answer::TextAmount;
    default: return Answer::Approve;
    }
}

// The time of the call, "YYMMDDHHMMSS".
std::string callTime()
{
    if (!g_hostClock.empty())
        return g_hostClock;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[16];
    std::strftime(text, sizeof text, "%y%m%d%H%M%S", &local);
    return text;
}

void write(char* buffer, const std::vector<std::string>& items)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) text += kFs;
        text += items[i];
    }
    if (text.size() >= size_t(kBufferBytes)) text.resize(kBufferBytes - 1);
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
}

}  // namespace

// The host's clock for the calls that follow: twelve digits "YYMMDDHHMMSS"; anything else lets the
// simulator read the computer's clock again.
VANSIM_EXPORT void VANSIM_CALL QuelmoVanSimClock(const char* yymmddhhmmss)
{
    const std::string at = yymmddhhmmss ? yymmddhhmmss : "";
    g_hostClock = allDigits(at, 12) ? at : std::string();
}

VANSIM_EXPORT short VANSIM_CALL KCPDaemonTrans(const char* request, short length, char* response)
{
    if (!response) return -1;
    Request req;
    if (!parse(request, length, &req)) {
        write(response, {"9999", "9001", kBadLayout});
        return 0;
    }

    const uint64_t h = fnv1a(request, size_t(length));
    const std::string cardNo = req.card ? "941061" + digits(h % 10000000000ull, 10) : req.body[1];
    const Answer answer = chosen(req.amount);
    if (answer == Answer::Timeout) return -1;

    std::vector<std::string> items(22);
    items[0] = req.cancel ? "0430" : "0110";
    items[3] = req.tranCode;
    items[4] = req.terminalId;
    items[5] = req.shopCode;
    items[6] = cardNo;
    if (answer == Answer::Refuse) {
        items[1] = "8001";
        items[2] = std::string(kLimit) + " " + cardNo;
        write(response, items);
        return 0;
    }

    items[1] = "0000";
    items[2] = req.cancel ? kCancelled : kApproved;
    items[8] = req.card ? "01" : "";
    items[10] = req.card ? kTestCard : "";
    items[11] = req.card ? req.body[1] : req.body[2];
    items[12] = callTime();
    items[15] = answer == Answer::TextAmount ? kTextAmount : std::to_string(req.amount);
    items[16] = std::to_string(req.amount / 11);
    items[21] = fixedNumbers() ? digits((h >> 20) % kApprovalNumbers, 8) : newApprovalNumber();
    if (answer == Answer::Short) items.resize(10);
    write(response, items);
    return 0;
}
