#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

namespace orvi::lang {

// Qt's own texts (dialog buttons, message boxes) in a language such as "de" or "ru", from the
// translations the system's Qt carries; null when it has none for that language. The caller
// installs the translator in the application and keeps it alive while it is installed.
std::unique_ptr<QTranslator> LoadQtTranslations(const QString& language);

} // namespace orvi::lang
