/*
 * Redirects the process's home and configuration variables into a temporary folder and puts the
 * old values back at the end. The constructor makes the folders, then records each old value
 * before replacing it. The destructor restores them in its body, so the variables no longer point
 * into the temporary folder when root_ is destroyed after it.
 */
#include "SettingsSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <cstdlib>

namespace orvi::test {

namespace {

constexpr char kHomeVariable[] = "HOME";
constexpr char kConfigVariable[] = "XDG_CONFIG_HOME";

// Tells an unset variable (nothing) from one set to empty (an empty array), so that each can be
// restored as it was.
std::optional<QByteArray> Variable(const char* name) {
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qgetenv(name);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    // QFile makes no folders, so the parents must exist before it opens.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
}

} // namespace

SettingsSandbox::SettingsSandbox() {
    QDir().mkpath(Home());
    QDir().mkpath(ConfigHome());
    SetVariable(kHomeVariable, Home());
    SetVariable(kConfigVariable, ConfigHome());
}

SettingsSandbox::~SettingsSandbox() {
    for (const auto& [name, value] : saved_) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
}

QString SettingsSandbox::Root() const {
    return root_.path();
}

QString SettingsSandbox::Home() const {
    return root_.filePath(QStringLiteral("home"));
}

QString SettingsSandbox::ConfigHome() const {
    return root_.filePath(QStringLiteral("config"));
}

QString SettingsSandbox::Documents() const {
    return Home() + QStringLiteral("/Documents");
}

QString SettingsSandbox::SettingsFile() const {
    return Documents() + QStringLiteral("/Orvi.ini");
}

void SettingsSandbox::WriteSettingsFile(const QByteArray& bytes) const {
    WriteFile(SettingsFile(), bytes);
}

// An empty file gives an empty array; one that can't be opened gives nothing.
std::optional<QByteArray> SettingsSandbox::ReadSettingsFile() const {
    QFile file(SettingsFile());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

// A plain file where the home folder should be: nothing can be made below it, not even by root.
void SettingsSandbox::BlockDocuments() const {
    const QString blocker = root_.filePath(QStringLiteral("not-a-folder"));
    WriteFile(blocker, QByteArrayLiteral("x"));
    // Set directly, not through SetVariable: a second record would hold the sandbox's home, and
    // the destructor, going oldest first, would leave that in place. Home() still names the
    // original sandbox folder.
    qputenv(kHomeVariable, blocker.toUtf8());
}

QProcessEnvironment SettingsSandbox::ProcessEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Read from the live environment, so after BlockDocuments the child gets the blocker too.
    environment.insert(QString::fromLatin1(kHomeVariable), qEnvironmentVariable(kHomeVariable));
    environment.insert(QString::fromLatin1(kConfigVariable), qEnvironmentVariable(kConfigVariable));
    return environment;
}

void SettingsSandbox::SetVariable(const char* name, const QString& value) {
    // Only the name's pointer is kept, so it must outlive the sandbox, as the constants above do.
    saved_.emplace_back(name, Variable(name));
    qputenv(name, value.toUtf8());
}

} // namespace orvi::test
