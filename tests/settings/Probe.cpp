#include "Probe.h"

namespace orvi::test {

namespace {

// Only a guard against a probe that hangs; a healthy run ends long before.
constexpr int kHangGuardMs = 120000;

} // namespace

QString ProbeProgram() {
    return QStringLiteral(ORVI_SETTINGS_PROBE);
}

ProbeResult RunProbe(const SettingsSandbox& sandbox, const QStringList& arguments,
                     const QString& program) {
    QProcess probe;
    probe.setProcessEnvironment(sandbox.ProcessEnvironment());
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(program, arguments);
    if (!probe.waitForFinished(kHangGuardMs) || probe.exitStatus() != QProcess::NormalExit) {
        probe.kill();
        probe.waitForFinished();
        return {};
    }
    const QString output = QString::fromUtf8(probe.readAllStandardOutput());
    return {probe.exitCode(), output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)};
}

} // namespace orvi::test
