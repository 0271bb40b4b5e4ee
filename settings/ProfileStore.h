#pragma once

#include <QString>

// The per-user application profile, apart from the settings file: the file
// "<config folder>/<profile key>/orvi.conf" of the desktop's configuration folder
// (~/.config by default). The game keeps only its first-run marker there.

namespace orvi {

// The integer stored under section and entry of the profile; `fallback` when it is absent.
int ReadProfileInt(const QString& section, const QString& entry, int fallback);

// Stores an integer in the profile, on disk before the call returns; false when that failed.
bool WriteProfileInt(const QString& section, const QString& entry, int value);

} // namespace orvi
