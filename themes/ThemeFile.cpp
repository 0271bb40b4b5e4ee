/*
 * Reads a theme from a Qt resource file and checks the JSON description inside it. Read loads the
 * whole file and keeps it, so that Show can register its pictures; ReadNames fetches only the
 * description through a probe. Both end in TakeDescription, which fills the names. A failure at
 * any step goes through Refuse, which leaves nothing but the reason.
 */
#include "ThemeFile.h"

#include "ResourceProbe.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>

namespace orvi {

namespace {

constexpr int kFormat = 1;
const QString kPictureRoot = QStringLiteral("/res");
const QString kDescriptionFile = QStringLiteral("/theme.json");
const QString kEnglish = QStringLiteral("en");

// Every language a JSON object gives a text in, and the text.
QHash<QString, QString> Texts(const QJsonObject& byLanguage) {
    QHash<QString, QString> texts;
    for (auto it = byLanguage.begin(); it != byLanguage.end(); ++it) {
        // Values that are empty or not strings are dropped, so a language found in the result has
        // a text.
        if (const QString text = it.value().toString(); !text.isEmpty()) {
            texts.insert(it.key(), text);
        }
    }
    return texts;
}

// The description is read under a root of its own, so that a theme looked at for its name
// never stands in for the pictures of the one shown.
QString ProbeRoot() {
    // The counter gives each call a new root, "/theme-probe/1" first, even when threads call at
    // the same time.
    static std::atomic<int> probes{0};
    return QStringLiteral("/theme-probe/%1").arg(++probes);
}

} // namespace

bool ThemeFile::Read(const QString& path) {
    Clear();
    if (!file_.Read(path)) {
        return Refuse(file_.Error());
    }
    return ReadDescription();
}

bool ThemeFile::ReadNames(const QString& path) {
    Clear();
    lang::ResourceProbe probe(kMaxBytes, kMaxDescriptionBytes);
    // The probe takes the name without its leading slash: "theme.json".
    if (!probe.Read(path, kDescriptionFile.mid(1))) {
        return Refuse(probe.Error());
    }
    return TakeDescription(probe.Contents());
}

bool ThemeFile::ReadDescription() {
    const QString root = ProbeRoot();
    if (!file_.Register(root)) {
        return Refuse(QStringLiteral("it is not a readable Qt resource file"));
    }
    QFile description(QLatin1Char(':') + root + kDescriptionFile);
    const bool opened = description.open(QIODevice::ReadOnly);
    const QByteArray text = opened ? description.readAll() : QByteArray();
    description.close();
    // The text has been read and the file closed by now, so the root can go, also when opening
    // failed.
    file_.Withdraw();
    if (!opened) {
        return Refuse(QStringLiteral("it holds no theme.json"));
    }
    return TakeDescription(text);
}

bool ThemeFile::TakeDescription(const QByteArray& text) {
    QJsonParseError parse;
    const QJsonObject o = QJsonDocument::fromJson(text, &parse).object();
    if (parse.error != QJsonParseError::NoError || o.isEmpty()) {
        return Refuse(QStringLiteral("its theme.json is not a JSON object"));
    }
    // A missing or non-numeric format reads as 0 and is refused too.
    if (o.value(QStringLiteral("format")).toInt() != kFormat) {
        return Refuse(QStringLiteral("its theme.json is not of format %1").arg(kFormat));
    }
    names_ = Texts(o.value(QStringLiteral("name")).toObject());
    if (!names_.contains(kEnglish)) {
        return Refuse(QStringLiteral("its theme.json gives no English name"));
    }
    // A look without names still adds an entry, which keeps the positions in step with the file.
    for (const QJsonValue look : o.value(QStringLiteral("looks")).toArray()) {
        lookNames_.push_back(Texts(look.toObject()));
    }
    return true;
}

QStringList ThemeFile::LookNames(const QString& language) const {
    QStringList names;
    for (const QHash<QString, QString>& look : lookNames_) {
        // Falls back to English, and to an empty string if the look has no English name either.
        names.append(look.value(language, look.value(kEnglish)));
    }
    return names;
}

bool ThemeFile::Show() {
    // Needs a successful Read before it, since ReadNames leaves file_ cleared.
    return file_.Register(kPictureRoot);
}

void ThemeFile::Clear() {
    file_.Clear();
    names_.clear();
    lookNames_.clear();
    error_.clear();
}

bool ThemeFile::Refuse(const QString& reason) {
    // Clearing also empties error_, so the reason is stored afterwards.
    Clear();
    error_ = reason;
    return false;
}

} // namespace orvi
