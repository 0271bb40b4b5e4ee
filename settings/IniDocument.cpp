#include "IniDocument.h"

namespace orvi {

namespace {

constexpr QChar kByteOrderMark = QChar(0xFEFF);
constexpr QChar kSectionOpen = u'[';
constexpr QChar kSectionClose = u']';
constexpr QChar kAssign = u'=';
constexpr QChar kLineFeed = u'\n';
constexpr QChar kCarriageReturn = u'\r';
constexpr QChar kSpace = u' ';

// The name of a section header line, or nothing when the line is not one.
std::optional<QStringView> SectionName(QStringView line) {
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(kSectionOpen)) {
        return std::nullopt;
    }
    const qsizetype close = trimmed.indexOf(kSectionClose);
    if (close < 0) {
        return std::nullopt;
    }
    return trimmed.mid(1, close - 1).trimmed();
}

// Where the value of a key line begins, or nothing when the line holds no key.
std::optional<qsizetype> ValueStart(QStringView line) {
    if (SectionName(line)) {
        return std::nullopt;
    }
    const qsizetype assign = line.indexOf(kAssign);
    if (assign < 0) {
        return std::nullopt;
    }
    return assign + 1;
}

QString Folded(QStringView name) {
    return name.toString().toCaseFolded();
}

// A value must stay on its line: a line break in it would start new keys or sections.
QString OneLine(QStringView value) {
    QString text = value.toString();
    text.replace(kCarriageReturn, kSpace);
    text.replace(kLineFeed, kSpace);
    return text;
}

QString KeyLine(QStringView key, QStringView value) {
    return key.toString() + kAssign + OneLine(value);
}

} // namespace

IniDocument::IniDocument(QString text) : source_(std::move(text)) {
    qsizetype start = 0;
    if (source_.startsWith(kByteOrderMark)) {
        byteOrderMark_ = true;
        start = 1;
    }
    const qsizetype firstBreak = source_.indexOf(kLineFeed, start);
    crlf_ = firstBreak > start && source_.at(firstBreak - 1) == kCarriageReturn;
    // A break is a line feed, with the carriage return before it if there is one; any other
    // carriage return is text. Every line keeps its own break, so that writing one value
    // changes no other.
    lines_.reserve(static_cast<std::size_t>(source_.count(kLineFeed)) + 1);
    while (start < source_.size()) {
        const qsizetype feed = source_.indexOf(kLineFeed, start);
        const qsizetype stop = feed < 0 ? source_.size() : feed;
        Line line{start, stop - start, crlf_, false, QString()};
        const bool endsInReturn = line.length > 0 && source_.at(stop - 1) == kCarriageReturn;
        if (feed >= 0) {
            line.crlf = endsInReturn;
            line.length -= endsInReturn ? 1 : 0;
        } else if (endsInReturn) {
            // The last line gets a break when written; a line feed alone would swallow its
            // carriage return.
            line.crlf = true;
        }
        lines_.push_back(line);
        start = stop + 1;
    }
    Reindex();
}

std::optional<QString> IniDocument::Value(QStringView section, QStringView key) const {
    const SectionIndex* found = FindSection(section);
    if (found == nullptr) {
        return std::nullopt;
    }
    const std::optional<std::size_t> line = FindKey(*found, key);
    if (!line) {
        return std::nullopt;
    }
    const QStringView text = Text(*line);
    return text.mid(*ValueStart(text)).toString();
}

void IniDocument::SetValue(QStringView section, QStringView key, QStringView value) {
    const SectionIndex* found = FindSection(section);
    if (found == nullptr) {
        AppendSection(section, KeyLine(key, value));
        Reindex();
        return;
    }
    if (const std::optional<std::size_t> line = FindKey(*found, key)) {
        const QStringView text = Text(*line);
        SetText(*line, text.left(*ValueStart(text)).toString() + OneLine(value));
        return;
    }
    const auto at = static_cast<std::ptrdiff_t>(LastContentLine(found->range) + 1);
    lines_.insert(lines_.begin() + at, NewLine(KeyLine(key, value)));
    Reindex();
}

void IniDocument::RemoveValue(QStringView section, QStringView key) {
    const SectionIndex* found = FindSection(section);
    if (found == nullptr) {
        return;
    }
    if (const std::optional<std::size_t> line = FindKey(*found, key)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
        Reindex();
    }
}

QString IniDocument::ToText() const {
    QString text;
    if (byteOrderMark_) {
        text += kByteOrderMark;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        text += Text(i);
        if (lines_[i].crlf) {
            text += kCarriageReturn;
        }
        text += kLineFeed;
    }
    return text;
}

QStringView IniDocument::Text(std::size_t line) const {
    const Line& l = lines_[line];
    return l.owned ? QStringView(l.own) : QStringView(source_).sliced(l.start, l.length);
}

void IniDocument::SetText(std::size_t line, QString text) {
    lines_[line].own = std::move(text);
    lines_[line].owned = true;
}

IniDocument::Line IniDocument::NewLine(QString text) const {
    return Line{0, 0, crlf_, true, std::move(text)};
}

// Only the first section of a name counts, and in it only the first line of a key.
void IniDocument::Reindex() {
    sections_.clear();
    SectionIndex* open = nullptr;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::optional<QStringView> name = SectionName(Text(i));
        if (!name) {
            continue;
        }
        if (open != nullptr) {
            open->range.end = i;
        }
        open = nullptr;
        const QString folded = Folded(*name);
        if (!sections_.contains(folded)) {
            open = &sections_.insert(folded, SectionIndex{Range{i, lines_.size()}, {}}).value();
        }
    }
}

const IniDocument::SectionIndex* IniDocument::FindSection(QStringView section) const {
    const auto found = sections_.constFind(Folded(section));
    return found == sections_.cend() ? nullptr : &found.value();
}

std::optional<std::size_t> IniDocument::FindKey(const SectionIndex& section,
                                                QStringView key) const {
    if (!section.keys) {
        QHash<QString, std::size_t> keys;
        for (std::size_t i = section.range.header + 1; i < section.range.end; ++i) {
            const QStringView text = Text(i);
            const qsizetype assign = text.indexOf(kAssign);
            if (assign >= 0) {
                const QString name = Folded(text.left(assign).trimmed());
                if (!keys.contains(name)) {
                    keys.insert(name, i);
                }
            }
        }
        section.keys = std::move(keys);
    }
    const auto found = section.keys->constFind(Folded(key));
    if (found == section.keys->cend()) {
        return std::nullopt;
    }
    return *found;
}

// A new key joins the last line of its section, ahead of the blank lines that part it from
// the next one.
std::size_t IniDocument::LastContentLine(Range range) const {
    std::size_t last = range.header;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        if (!Text(i).trimmed().isEmpty()) {
            last = i;
        }
    }
    return last;
}

void IniDocument::AppendSection(QStringView section, QString keyLine) {
    if (!lines_.empty() && !Text(lines_.size() - 1).trimmed().isEmpty()) {
        lines_.push_back(NewLine(QString()));
    }
    lines_.push_back(NewLine(kSectionOpen + section.toString() + kSectionClose));
    lines_.push_back(NewLine(std::move(keyLine)));
}

} // namespace orvi
