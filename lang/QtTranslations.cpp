#include "QtTranslations.h"

#include <QLibraryInfo>
#include <QLocale>

namespace orvi::lang {

std::unique_ptr<QTranslator> LoadQtTranslations(const QString& language) {
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the texts of the standard dialogs, buttons and message boxes.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder)) {
        return nullptr;
    }
    return translator;
}

} // namespace orvi::lang
