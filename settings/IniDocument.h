#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <vector>

namespace orvi {

// The text of a settings file as a list of lines. Lines that are neither a section header nor a
// key are kept as they stand, so a hand-edited file survives every write but for the line that
// changes. Section and key names match without regard to letter case; the first section and the
// first key of a name win, as they do for every reader of such files.
class IniDocument {
public:
    // Takes the text of a settings file; any text is a document.
    explicit IniDocument(QStringView text);

    // The value stored under section and key, or nothing when the section or the key is missing.
    std::optional<QString> Value(QStringView section, QStringView key) const;

    // Stores a value: an existing key keeps its line, a missing key goes to the end of its
    // section, a missing section to the end of the document. Line breaks become spaces.
    void SetValue(QStringView section, QStringView key, QStringView value);

    // The document as the text of a settings file: every line as it was read, with its own line
    // break, and every line ended by one.
    QString ToText() const;

private:
    // One line without its break; `crlf` tells which break ended it ("\r\n" or "\n").
    struct Line {
        QString text;
        bool crlf = false;
    };
    struct Range {
        std::size_t header;
        std::size_t end;
    };
    // Where the first section of a name lies, and the first line of each key in it.
    struct SectionIndex {
        Range range;
        QHash<QString, std::size_t> keys;
    };

    void Reindex();
    const SectionIndex* FindSection(QStringView section) const;
    std::size_t LastContentLine(Range range) const;
    void AppendSection(QStringView section, QString keyLine);

    std::vector<Line> lines_;
    QHash<QString, SectionIndex> sections_;
    bool crlf_ = false;
    bool byteOrderMark_ = false;
};

} // namespace orvi
