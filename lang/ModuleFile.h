#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace orvi::lang {

// A resource file of the game's data (a language module, a theme) as the game uses it: read
// whole into memory rather than mapped, so that a file rewritten in place (an install over the
// running game) cannot pull the bytes from under it, and its whole index checked before Qt's
// resource system, which follows every offset it is given, sees it. Only a regular file is
// read, and never waited for.
class ModuleFile {
public:
    // The largest language module taken, and the most any file inside one may unpack to: a
    // module of the game is a tenth of a megabyte.
    static constexpr int64_t kMaxBytes = int64_t{16} << 20;

    // A file of at most `maxBytes`, none of whose files unpacks to more.
    explicit ModuleFile(int64_t maxBytes = kMaxBytes) : maxBytes_(maxBytes) {}
    ~ModuleFile();
    ModuleFile(ModuleFile&& other) noexcept;
    ModuleFile& operator=(ModuleFile&& other) noexcept;
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;

    // Reads the file at `path`; false, holding nothing, when it is not a regular file, cannot
    // be read, is larger than its limit or is no sound resource file. Error() then says why.
    bool Read(const QString& path);
    // Takes the bytes of a resource file read elsewhere, checked as Read checks them.
    bool Take(QByteArray bytes);
    // Why the last Read or Take failed, as the end of a sentence ("it is not a regular file").
    QString Error() const { return error_; }

    // Shows the file's resources under `root` (such as "/lang/OrviENU") until Clear() or the
    // end of this object; false when Qt refuses them.
    bool Register(const QString& root);
    // Withdraws the resources and keeps the bytes, to be shown again, perhaps under another root.
    void Withdraw();
    // Withdraws the resources and lets the bytes go.
    void Clear();

private:
    bool Refuse(const QString& reason);

    int64_t maxBytes_;
    QByteArray bytes_;
    QString root_; // where the resources are registered; empty while they are not
    QString error_;
};

} // namespace orvi::lang
