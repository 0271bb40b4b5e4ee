#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <vector>

namespace orvi {

// The text of a settings file as a list of lines. Lookups build their index as they go, so a
// document is not safe to share between threads. Lines that are neither a section header nor a
// key are kept as they stand, so a hand-edited file survives every write but for the line that
// changes. Section and key names match without regard to letter case; the first section and the
// first key of a name win, as they do for every reader of such files.
class IniDocument {
public:
    // Takes the text of a settings file, without copying it; any text is a document.
    explicit IniDocument(QString text);

    // The value stored under section and key, or nothing when the section or the key is missing.
    std::optional<QString> Value(QStringView section, QStringView key) const;

    // Stores a value: an existing key keeps its line, a missing key goes to the end of its
    // section, a missing section to the end of the document. Line breaks become spaces.
    void SetValue(QStringView section, QStringView key, QStringView value);

    // Removes the line of a key; nothing else changes, and a missing key is no change at all.
    void RemoveValue(QStringView section, QStringView key);

    // The document as the text of a settings file: every line as it was read, with its own line
    // break, and every line ended by one.
    QString ToText() const;

private:
    // One line without its break; `crlf` tells which break ended it ("\r\n" or "\n"). A line
    // as it was read is a part of the text read; only a line written anew has text of its own,
    // so that a large file costs no string per line.
    struct Line {
        qsizetype start = 0;
        qsizetype length = 0;
        bool crlf = false;
        bool owned = false;
        QString own;
    };
    struct Range {
        std::size_t header;
        std::size_t end;
    };
    // Where the first section of a name lies, and, once the section has been asked for, the
    // first line of each key in it: a large section no one asks for costs no index.
    struct SectionIndex {
        Range range;
        mutable std::optional<QHash<QString, std::size_t>> keys;
    };

    QStringView Text(std::size_t line) const;
    void SetText(std::size_t line, QString text);
    Line NewLine(QString text) const;
    void Reindex();
    const SectionIndex* FindSection(QStringView section) const;
    std::optional<std::size_t> FindKey(const SectionIndex& section, QStringView key) const;
    std::size_t LastContentLine(Range range) const;
    void AppendSection(QStringView section, QString keyLine);

    QString source_;
    std::vector<Line> lines_;
    QHash<QString, SectionIndex> sections_;
    bool crlf_ = false;
    bool byteOrderMark_ = false;
};

} // namespace orvi
