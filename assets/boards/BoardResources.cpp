/*
 * Fills type and number into the fixed resource path pattern.
 */
#include "BoardResources.h"

namespace orvi::boards {

QString BoardResourcePath(const char* type, int number) {
    return QStringLiteral(":/res/%1/%2").arg(QLatin1String(type)).arg(number);
}

} // namespace orvi::boards
