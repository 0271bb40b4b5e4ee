#pragma once

#include <QString>

namespace orvi {

// The most characters a player's name may have, in the name dialog and on the way to the
// online service alike.
inline constexpr int kMaxPlayerNameLength = 20;

// The name as the service takes it: cut to the most characters a name may have, never in the
// middle of a character outside the basic plane.
inline QString SendableName(const QString& name) {
    if (name.size() <= kMaxPlayerNameLength) {
        return name;
    }
    qsizetype length = kMaxPlayerNameLength;
    if (name.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return name.left(length);
}

} // namespace orvi
