#include "ProfileStore.h"

#include "SettingsKeys.h"
#include "SettingsStore.h"

#include <QSettings>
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

} // namespace

int ReadProfileInt(const QString& section, const QString& entry, int fallback) {
    Profile profile;
    const QVariant stored = profile.settings.value(EntryPath(section, entry));
    if (!stored.isValid()) {
        return fallback;
    }
    return SettingTextToInt(stored.toString());
}

bool WriteProfileInt(const QString& section, const QString& entry, int value) {
    Profile profile;
    profile.settings.setValue(EntryPath(section, entry), value);
    profile.settings.sync();
    return profile.settings.status() == QSettings::NoError;
}

} // namespace orvi
