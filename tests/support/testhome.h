#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

// A base folder of the test's own, named by QUELMO_HOME while the object lives: the settings file
// Quelmo.ini, the receipt file, the payment journal and the exports go there. The folder named
// before, if any, is named again afterwards.
class TestHome {
public:
    TestHome()
        : m_wasSet(qEnvironmentVariableIsSet("QUELMO_HOME"))
        , m_old(qgetenv("QUELMO_HOME"))
    {
        if (m_dir.isValid())
            qputenv("QUELMO_HOME", m_dir.path().toUtf8());
    }
    ~TestHome()
    {
        if (m_wasSet)
            qputenv("QUELMO_HOME", m_old);
        else
            qunsetenv("QUELMO_HOME");
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // One key of Quelmo.ini, "SECTION/KEY".
    void setIni(const QString& key, const QString& value) const
    {
        QSettings(filePath(QStringLiteral("Quelmo.ini")), QSettings::IniFormat).setValue(key, value);
    }

private:
    QTemporaryDir m_dir;
    bool m_wasSet;
    QByteArray m_old;
};
