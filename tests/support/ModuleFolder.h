#pragma once

#include <QString>
#include <QStringList>

// The folder the build puts the modules in, beside the program.
inline QStringList ModuleFolders() {
    return {QStringLiteral(ORVI_MODULE_DIR)};
}
