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

bool SameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool KeyMatches(QStringView line, QStringView key) {
    const std::optional<qsizetype> start = ValueStart(line);
    return start && SameName(line.left(*start - 1).trimmed(), key);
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

IniDocument::IniDocument(QStringView text) : lineBreak_(kLineFeed) {
    if (text.startsWith(kByteOrderMark)) {
        byteOrderMark_ = true;
        text = text.mid(1);
    }
    const qsizetype firstBreak = text.indexOf(kLineFeed);
    if (firstBreak > 0 && text.at(firstBreak - 1) == kCarriageReturn) {
        lineBreak_ = QStringLiteral("\r\n");
    }
    if (text.isEmpty()) {
        return;
    }
    for (QStringView line : text.tokenize(kLineFeed)) {
        if (line.endsWith(kCarriageReturn)) {
            line.chop(1);
        }
        lines_.push_back(line.toString());
    }
    // The break after the last line does not begin another one.
    if (!lines_.empty() && text.endsWith(kLineFeed)) {
        lines_.pop_back();
    }
}

std::optional<QString> IniDocument::Value(QStringView section, QStringView key) const {
    const std::optional<Range> range = FindSection(section);
    if (!range) {
        return std::nullopt;
    }
    const std::optional<std::size_t> index = FindKey(*range, key);
    if (!index) {
        return std::nullopt;
    }
    const QString& line = lines_[*index];
    return line.mid(*ValueStart(line));
}

void IniDocument::SetValue(QStringView section, QStringView key, QStringView value) {
    const std::optional<Range> range = FindSection(section);
    if (!range) {
        AppendSection(section, KeyLine(key, value));
        return;
    }
    if (const std::optional<std::size_t> index = FindKey(*range, key)) {
        QString& line = lines_[*index];
        line = line.left(*ValueStart(line)) + OneLine(value);
        return;
    }
    const auto at = static_cast<std::ptrdiff_t>(LastContentLine(*range) + 1);
    lines_.insert(lines_.begin() + at, KeyLine(key, value));
}

QString IniDocument::ToText() const {
    QString text;
    if (byteOrderMark_) {
        text += kByteOrderMark;
    }
    for (const QString& line : lines_) {
        text += line;
        text += lineBreak_;
    }
    return text;
}

std::optional<IniDocument::Range> IniDocument::FindSection(QStringView section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::optional<QStringView> name = SectionName(lines_[i]);
        if (!name || !SameName(*name, section)) {
            continue;
        }
        std::size_t end = i + 1;
        while (end < lines_.size() && !SectionName(lines_[end])) {
            ++end;
        }
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::FindKey(Range range, QStringView key) const {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        if (KeyMatches(lines_[i], key)) {
            return i;
        }
    }
    return std::nullopt;
}

// A new key joins the last line of its section, ahead of the blank lines that part it from
// the next one.
std::size_t IniDocument::LastContentLine(Range range) const {
    std::size_t last = range.header;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        if (!lines_[i].trimmed().isEmpty()) {
            last = i;
        }
    }
    return last;
}

void IniDocument::AppendSection(QStringView section, QString keyLine) {
    if (!lines_.empty() && !lines_.back().trimmed().isEmpty()) {
        lines_.emplace_back();
    }
    lines_.push_back(kSectionOpen + section.toString() + kSectionClose);
    lines_.push_back(std::move(keyLine));
}

} // namespace orvi
