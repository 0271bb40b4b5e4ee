#pragma once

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

    // The document as the text of a settings file, every line ended by the file's line break.
    QString ToText() const;

private:
    struct Range {
        std::size_t header;
        std::size_t end;
    };

    std::optional<Range> FindSection(QStringView section) const;
    std::optional<std::size_t> FindKey(Range range, QStringView key) const;
    std::size_t LastContentLine(Range range) const;
    void AppendSection(QStringView section, QString keyLine);

    std::vector<QString> lines_;
    QString lineBreak_;
    bool byteOrderMark_ = false;
};

} // namespace orvi
