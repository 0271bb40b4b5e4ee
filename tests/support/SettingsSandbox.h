#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <utility>
#include <vector>

namespace orvi::test {

// A home and a configuration folder of their own for one test: HOME and XDG_CONFIG_HOME point
// into a temporary folder while the sandbox lives, so the settings file, the documents folder
// and the profile of the person running the tests are never touched.
class SettingsSandbox {
public:
    SettingsSandbox();
    ~SettingsSandbox();
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    // The temporary folder that holds everything of this sandbox.
    QString Root() const;

    // The home folder the game sees.
    QString Home() const;

    // The configuration folder the game sees.
    QString ConfigHome() const;

    // The documents folder the game uses when nothing else is configured.
    QString Documents() const;

    // The settings file in the documents folder.
    QString SettingsFile() const;

    // Writes the settings file as raw bytes, creating the documents folder.
    void WriteSettingsFile(const QByteArray& bytes) const;

    // The settings file's bytes, or nothing when it does not exist.
    std::optional<QByteArray> ReadSettingsFile() const;

    // Points HOME somewhere no folder can be made, so there is no documents folder at all.
    void BlockDocuments() const;

    // The environment for a program started inside the sandbox.
    QProcessEnvironment ProcessEnvironment() const;

private:
    void SetVariable(const char* name, const QString& value);

    QTemporaryDir root_;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

} // namespace orvi::test
