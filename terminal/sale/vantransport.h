#pragma once

// The card-approval library is named in the installation's settings file (Quelmo.ini under the
// base folder):
//
//   [VAN]
//   LIBRARY=/opt/van/libkcpsecure.so
//
// A relative path is taken from the base folder. Nothing else is searched: with no path, or one
// that does not load or lacks the export KCPDaemonTrans, every card call ends with an error
// message, never with a stand-in. The project's own simulator (tools/vansim) is configured the same
// way where no real library exists; a library that also exports QuelmoVanSimClock (the simulator)
// is given the terminal's clock before each call, and stamps its approvals with it.

#include <QByteArray>
#include <QString>

// What one call to the approval service gave.
struct VanReply {
    enum class Kind {
        Answered,     // the service answered: `response` holds its text
        CallFailed,   // the call itself failed (negative status, a time-out)
        Unavailable,  // no library to call: `error` says why
    };
    Kind kind = Kind::Unavailable;
    short status = 0;
    QByteArray response;  // CP949, up to the first zero byte
    QString error;
};

// Request bytes in, status and response bytes out.
class VanTransport {
public:
    virtual ~VanTransport() = default;
    // `request` is the whole request text in CP949, without its terminating zero.
    virtual VanReply exchange(const QByteArray& request) = 0;
};

// The configured library, loaded on first use and kept loaded until the program ends.
class LibraryTransport : public VanTransport {
public:
    VanReply exchange(const QByteArray& request) override;

    // The configured path, resolved against the base folder; empty when none is set.
    static QString configuredPath();
};

// The transport the card layer uses: the one installed by setVanTransport, else the library.
VanTransport& vanTransport();
// Installs another transport (tests); nullptr restores the library. The caller keeps ownership.
void setVanTransport(VanTransport* transport);
