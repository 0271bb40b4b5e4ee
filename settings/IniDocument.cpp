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

IniDocument::IniDocument(QStringView text) {
    if (text.startsWith(kByteOrderMark)) {
        byteOrderMark_ = true;
        text = text.mid(1);
    }
    const qsizetype firstBreak = text.indexOf(kLineFeed);
    crlf_ = firstBreak > 0 && text.at(firstBreak - 1) == kCarriageReturn;
    // A break is a line feed, with the carriage return before it if there is one; any other
    // carriage return is text. Every line keeps its own break, so that writing one value
    // changes no other.
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype feed = text.indexOf(kLineFeed, start);
        const qsizetype stop = feed < 0 ? text.size() : feed;
        Line line{text.sliced(start, stop - start).toString(), crlf_};
        if (feed >= 0) {
            line.crlf = line.text.endsWith(kCarriageReturn);
            if (line.crlf) {
                line.text.chop(1);
            }
        } else if (line.text.endsWith(kCarriageReturn)) {
            // The last line gets a break when written; a line feed alone would swallow its
            // carriage return.
            line.crlf = true;
        }
        lines_.push_back(std::move(line));
        start = stop + 1;
    }
    Reindex();
}

std::optional<QString> IniDocument::Value(QStringView section, QStringView key) const {
    const SectionIndex* found = FindSection(section);
    if (found == nullptr) {
        return std::nullopt;
    }
    const auto line = found->keys.constFind(Folded(key));
    if (line == found->keys.cend()) {
        return std::nullopt;
    }
    const QString& text = lines_[*line].text;
    return text.mid(*ValueStart(text));
}

void IniDocument::SetValue(QStringView section, QStringView key, QStringView value) {
    const SectionIndex* found = FindSection(section);
    if (found == nullptr) {
        AppendSection(section, KeyLine(key, value));
        Reindex();
        return;
    }
    const auto line = found->keys.constFind(Folded(key));
    if (line != found->keys.cend()) {
        QString& text = lines_[*line].text;
        text = text.left(*ValueStart(text)) + OneLine(value);
        return;
    }
    const auto at = static_cast<std::ptrdiff_t>(LastContentLine(found->range) + 1);
    lines_.insert(lines_.begin() + at, Line{KeyLine(key, value), crlf_});
    Reindex();
}

QString IniDocument::ToText() const {
    QString text;
    if (byteOrderMark_) {
        text += kByteOrderMark;
    }
    for (const Line& line : lines_) {
        text += line.text;
        if (line.crlf) {
            text += kCarriageReturn;
        }
        text += kLineFeed;
    }
    return text;
}

// Only the first section of a name counts, and in it only the first line of a key.
void IniDocument::Reindex() {
    sections_.clear();
    SectionIndex* open = nullptr;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const QString& text = lines_[i].text;
        if (const std::optional<QStringView> name = SectionName(text)) {
            if (open != nullptr) {
                open->range.end = i;
            }
            open = nullptr;
            const QString folded = Folded(*name);
            if (!sections_.contains(folded)) {
                open = &sections_.insert(folded, SectionIndex{Range{i, lines_.size()}, {}}).value();
            }
            continue;
        }
        const qsizetype assign = text.indexOf(kAssign);
        if (open == nullptr || assign < 0) {
            continue;
        }
        const QString key = Folded(QStringView(text).left(assign).trimmed());
        if (!open->keys.contains(key)) {
            open->keys.insert(key, i);
        }
    }
}

const IniDocument::SectionIndex* IniDocument::FindSection(QStringView section) const {
    const auto found = sections_.constFind(Folded(section));
    return found == sections_.cend() ? nullptr : &found.value();
}

// A new key joins the last line of its section, ahead of the blank lines that part it from
// the next one.
std::size_t IniDocument::LastContentLine(Range range) const {
    std::size_t last = range.header;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        if (!lines_[i].text.trimmed().isEmpty()) {
            last = i;
        }
    }
    return last;
}

void IniDocument::AppendSection(QStringView section, QString keyLine) {
    if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty()) {
        lines_.push_back(Line{QString(), crlf_});
    }
    lines_.push_back(Line{kSectionOpen + section.toString() + kSectionClose, crlf_});
    lines_.push_back(Line{std::move(keyLine), crlf_});
}

} // namespace orvi
