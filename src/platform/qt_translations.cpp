#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vyr::platform {

namespace {

// Qt 6 asks for the kinds of the file views ("Folder", "Drive", "%1 File",
// "Shortcut") under the icon provider's context, where catalogues made
// for Qt 5 have none: they keep them under the file dialog's. This one
// answers those texts from the file dialog's context of the catalogue.
class MovedFileKinds : public QTranslator {
public:
    MovedFileKinds(const QTranslator& catalogue, QObject* parent)
        : QTranslator(parent), catalogue_(catalogue) {}

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        const QString own = catalogue_.translate(context, source, disambiguation, n);
        return own.isEmpty() ? catalogue_.translate("QFileDialog", source, disambiguation, n) : own;
    }
    bool isEmpty() const override { return false; }

private:
    const QTranslator& catalogue_;
};

}  // namespace

void useProgramDateNames() {
    // Qt's file views write their dates through the system locale, read
    // once from the environment when the application object is made.
    qputenv("LC_TIME", "es_ES.UTF-8");
}

void installQtTranslations() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The program writes its texts in Spanish whatever the desktop's locale
    // is, so Qt's texts follow the program, not the session; so do the
    // kinds of files the file views name ("documento Markdown").
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        QCoreApplication::installTranslator(
            new MovedFileKinds(*translator, QCoreApplication::instance()));
    } else {
        delete translator;
    }
}

}  // namespace vyr::platform
