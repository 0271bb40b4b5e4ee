#pragma once

#include "OnlineTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <cstddef>
#include <vector>

// An answer of the online high-score service read as it arrives, piece by piece, keeping only
// what the game uses of it: whether it is the operation's answer or a SOAP fault, the first
// entries of a table and how many there were, and the fault's texts. Anything that could make
// an answer expensive to hold — a DTD with its entity declarations, entity references, nesting
// deeper than any answer of the service, one element, text or comment longer than a window of
// the answer, or a text longer than any the game keeps — makes the answer unreadable at once,
// so that no more of it need be read.

namespace orvi {

// The deepest nesting an answer may have; the service's deepest is six.
inline constexpr int kMaxXmlDepth = 32;

// The most bytes of an answer the reader waits on for one piece of markup or text to end; the
// answer as a whole may be of any length.
inline constexpr qsizetype kAnswerWindowBytes = 256 * 1024;

// The longest text of one element the reader keeps: a name, a score, a fault's words.
inline constexpr qsizetype kMaxKeptTextLength = 4096;

// A SOAP fault as the service sent it.
struct SoapFault {
    QString code;
    QString text;
    QString actor;
};

// What an answer turned out to be.
enum class AnswerKind {
    Unreadable, // not a SOAP 1.1 envelope holding the operation's answer or a fault
    Answer,     // the operation's answer
    Fault,      // a SOAP fault
};

class SoapAnswerReader {
public:
    // A reader of the answer to `operation` in `serviceNamespace` that keeps the first `kept`
    // entries of a table.
    SoapAnswerReader(QString serviceNamespace, const char* operation, std::size_t kept);

    // Reads the next piece of the answer; false once the answer is unreadable, whatever follows.
    bool Read(QByteArrayView piece);

    // What the answer was, once its last piece is read.
    AnswerKind Finish();

    // The first entries of a table answer, in the service's order; empty for any other answer.
    const std::vector<OnlineEntry>& Entries() const { return entries_; }
    // How many entries the table answer held in all.
    std::size_t EntryCount() const { return entryCount_; }
    // The fault of a fault answer.
    const SoapFault& Fault() const { return fault_; }

private:
    // Where an open element stands in the envelope.
    enum class Place {
        Envelope,
        Body,
        Content, // the body's first element: the answer or the fault
        Result,
        User,
        UserName,
        UserScore,
        FaultField,
        Elsewhere, // anything the game does not read
        Wrong,     // where the answer cannot go on
    };
    // What the body's first element was.
    enum class Kind { None, Answer, Fault };
    // The user being read.
    struct UserRead {
        bool scoreSeen = false;
        QString score;
        bool nameSeen = false;
        bool named = false; // its name was not nil
        QString name;
    };

    bool Parse();
    bool Open();
    bool Close();
    bool Take(QStringView text);
    bool KeepUser();
    Place PlaceOf();
    bool Is(const char* elementNamespace, const char* elementName) const;
    bool IsService(const char* elementName) const;
    void Fail() { failed_ = true; }

    QString serviceNamespace_;
    QString answerName_;
    bool readsTable_;
    std::size_t kept_;
    QXmlStreamReader xml_;
    std::vector<Place> open_; // the open elements, innermost last
    qsizetype waiting_ = 0;   // bytes read since the last piece of markup or text ended
    bool failed_ = false;
    bool ended_ = false; // the envelope is closed
    bool bodySeen_ = false;
    Kind kind_ = Kind::None;
    bool resultSeen_ = false;
    bool resultNil_ = false;
    UserRead user_;
    QString field_; // the text of the name, score or fault field being read
    QStringList faultFields_;
    std::vector<OnlineEntry> entries_;
    std::size_t entryCount_ = 0;
    SoapFault fault_;
};

} // namespace orvi
