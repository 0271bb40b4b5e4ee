#include "ProfileStore.h"

#include "SettingsKeys.h"
#include "SettingsStore.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#ifndef ORVI_PROFILE_KEY
#define ORVI_PROFILE_KEY "Orvi3D"
#endif

namespace orvi {

namespace {

constexpr char kProfileKey[] = ORVI_PROFILE_KEY;
constexpr QChar kGroupSeparator = u'/';

// A fresh profile object for every call: it reads the file as it is on disk right now.
struct Profile {
    QSettings settings{QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromUtf8(kProfileKey),
                       QString::fromLatin1(keys::kProfileApplication)};
};

QString EntryPath(const QString& section, const QString& entry) {
    return section + kGroupSeparator + entry;
}

// The profile object opens its file as it is made, and a FIFO in its place would stall the
// start for good: anything but a regular file (or none) is no profile.
bool ProfileUsable() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         kGroupSeparator + QString::fromUtf8(kProfileKey) + kGroupSeparator +
                         QString::fromLatin1(keys::kProfileApplication) + QStringLiteral(".conf");
    const QFileInfo info(path);
    return !info.exists() || info.isFile();
}

} // namespace

int ReadProfileInt(const QString& section, const QString& entry, int fallback) {
    if (!ProfileUsable()) {
        return fallback;
    }
    Profile profile;
    const QVariant stored = profile.settings.value(EntryPath(section, entry));
    if (!stored.isValid()) {
        return fallback;
    }
    return SettingTextToInt(stored.toString());
}

bool WriteProfileInt(const QString& section, const QString& entry, int value) {
    if (!ProfileUsable()) {
        return false;
    }
    Profile profile;
    profile.settings.setValue(EntryPath(section, entry), value);
    profile.settings.sync();
    return profile.settings.status() == QSettings::NoError;
}

} // namespace orvi
