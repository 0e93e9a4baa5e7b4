#include "processsetup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Qt warnings are faults of the code under test: they fail the running test.
void failOnWarning(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // Offscreen platform chatter that says nothing about our code.
    if (msg.contains(QLatin1String("propagateSizeHints")) || msg.contains(QLatin1String("QFont::")))
        return;
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(msg));
        abort();
    }
    ADD_FAILURE() << "Qt warning: " << qPrintable(msg);
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray dir = QDir::tempPath().toUtf8() + "/quelmo-test-runtime";
        QDir().mkpath(QString::fromUtf8(dir));
        QFile::setPermissions(QString::fromUtf8(dir), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    gsSetupProcess();
    QApplication app(argc, argv);
    qInstallMessageHandler(failOnWarning);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
