#include "vantransport.h"

#include "settings.h"
#include "terminalclock.h"

#include <QDir>
#include <QHash>
#include <QLibrary>

#include <cstring>

namespace {

#ifdef _WIN32
#define QUELMO_VAN_CALL __stdcall
#else
#define QUELMO_VAN_CALL
#endif
extern "C" {
typedef short(QUELMO_VAN_CALL* KcpDaemonTrans)(const char* request, short length, char* response);
typedef void(QUELMO_VAN_CALL* VanSimClock)(const char* yymmddhhmmss);
}

// A loaded library's calls: the export, and the simulator's clock setter where it has one.
struct LoadedLibrary {
    KcpDaemonTrans call = nullptr;
    VanSimClock clock = nullptr;
};

// The library writes at most this much and zero-terminates what it writes.
constexpr int kResponseBytes = 2048;

const QString kNotConfigured = QStringLiteral("카드 승인 라이브러리가 설정되어 있지 않습니다. 설정 파일의 [VAN] LIBRARY를 확인하세요.");
const QString kNotLoaded = QStringLiteral("카드 승인 라이브러리를 불러올 수 없습니다: %1");
const QString kNoExport = QStringLiteral("카드 승인 라이브러리에 KCPDaemonTrans가 없습니다: %1");
const QString kTooLong = QStringLiteral("카드 승인 요청이 너무 깁니다.");

VanTransport* g_installed = nullptr;

// Loaded libraries by path. Never unloaded: the vendor library keeps its own state between calls.
QHash<QString, LoadedLibrary>& loaded()
{
    static QHash<QString, LoadedLibrary> libs;
    return libs;
}

}  // namespace

QString LibraryTransport::configuredPath()
{
    const QString path = settings::iniText(QStringLiteral("VAN"), QStringLiteral("LIBRARY"));
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QDir(settings::baseFolder()).absoluteFilePath(path));
}

VanReply LibraryTransport::exchange(const QByteArray& request)
{
    VanReply reply;
    const QString path = configuredPath();
    if (path.isEmpty()) {
        reply.error = kNotConfigured;
        return reply;
    }
    LoadedLibrary library = loaded().value(path);
    if (!library.call) {
        // Heap-allocated on purpose: the library must outlive every caller.
        auto* lib = new QLibrary(path);
        if (!lib->load()) {
            reply.error = kNotLoaded.arg(path);
            delete lib;
            return reply;
        }
        library.call = reinterpret_cast<KcpDaemonTrans>(lib->resolve("KCPDaemonTrans"));
        if (!library.call) {
            reply.error = kNoExport.arg(path);
            return reply;
        }
        library.clock = reinterpret_cast<VanSimClock>(lib->resolve("QuelmoVanSimClock"));
        loaded().insert(path, library);
    }
    if (request.size() > 0x7fff) {
        reply.error = kTooLong;
        return reply;
    }

    QByteArray sent = request;  // QByteArray keeps a terminating zero after its data
    QByteArray buffer(kResponseBytes, '\0');
    // The simulator stamps its approvals with the terminal's clock, as the service stamps the time
    // of the call.
    if (library.clock)
        library.clock(terminalclock::now().toString(QStringLiteral("yyMMddHHmmss")).toLatin1().constData());
    reply.status = library.call(sent.constData(), short(request.size()), buffer.data());
    if (reply.status < 0) {
        reply.kind = VanReply::Kind::CallFailed;
        return reply;
    }
    reply.kind = VanReply::Kind::Answered;
    reply.response = QByteArray(buffer.constData(), int(strnlen(buffer.constData(), kResponseBytes)));
    return reply;
}

VanTransport& vanTransport()
{
    static LibraryTransport library;
    return g_installed ? *g_installed : library;
}

void setVanTransport(VanTransport* transport) { g_installed = transport; }
