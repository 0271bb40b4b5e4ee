#pragma once

#include <QIODevice>

namespace orvi {

// A read-only stream over the bytes of one embedded resource, handed to the image decoders
// so that no copy of a picture's file is made. No bytes at all (a missing resource) reads as
// an empty stream; writing always fails.
class CResourceStream final : public QIODevice {
public:
    CResourceStream(const char* data, qint64 size);

    bool isSequential() const override { return false; }
    qint64 size() const override { return size_; }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* buffer, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    const char* data_;
    qint64 size_;
};

} // namespace orvi
