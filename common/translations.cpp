/*
 * Sets the default locale first, then installs one translator that the application object owns.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool gfbLoadQtKorean()
{
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    QLocale::setDefault(korean);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // Once per application, however often it is called.
    if (app->findChild<QTranslator*>(QStringLiteral("qtbaseKorean"), Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(app);
    // The lookup above finds this name on a later call; a failed load deletes the object, so that
    // call tries again.
    translator->setObjectName(QStringLiteral("qtbaseKorean"));
    if (!translator->load(korean, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        // Deleting also takes it off the application's children.
        delete translator;
        return false;
    }
    return true;
}
