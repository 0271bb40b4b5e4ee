#pragma once

#include "SettingsSandbox.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace orvi::test {

// What a finished run of the settings probe left behind.
struct ProbeResult {
    int exitCode = -1;
    QStringList lines;
};

// The settings probe program built beside the tests.
QString ProbeProgram();

// Runs the probe (or a copy of it at `program`) inside the sandbox to its end.
ProbeResult RunProbe(const SettingsSandbox& sandbox, const QStringList& arguments,
                     const QString& program = ProbeProgram());

} // namespace orvi::test
