/*
 * Pulls tokens out of an answer that arrives in pieces and keeps a stack of what each open element
 * means, so that only the wanted texts are kept. Read hands the bytes to Parse, which sends starts
 * to Open, ends to Close and text to Take. PlaceOf derives an element's place from its parent's,
 * and field_ gathers text until Close moves it to the user or the fault. A failure stays set, and
 * Finish is meant for after the last Read.
 */
#include "SoapAnswerReader.h"

#include "SoapNames.h"

#include <algorithm>
#include <utility>

namespace orvi {

namespace {

QString Name(const char* name) {
    return QString::fromLatin1(name);
}

// The attribute is matched by namespace, so its prefix does not matter; without it the value is
// empty and the element is not nil.
bool IsNil(const QXmlStreamAttributes& attributes) {
    const QStringView value =
        attributes.value(Name(soap::kSchemaInstanceNamespace), Name(soap::kNil)).trimmed();
    return value == u"true" || value == u"1";
}

bool IsBlank(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

} // namespace

SoapAnswerReader::SoapAnswerReader(QString serviceNamespace, const char* operation,
                                   std::size_t kept)
    : serviceNamespace_(std::move(serviceNamespace)),
      answerName_(Name(operation) + Name(soap::kResponseSuffix)),
      readsTable_(Name(operation) == Name(soap::kGetHighScores)), kept_(kept) {}

bool SoapAnswerReader::Read(QByteArrayView piece) {
    if (failed_) {
        return false;
    }
    // Counted before parsing and set back to 0 by each token Parse completes: a 300 KB piece made
    // of whole short tokens passes, while more than 256 KB that complete no token fail.
    waiting_ += piece.size();
    if (ended_) {
        // After the envelope only blanks may follow, and no more of them than of anything else.
        if (!IsBlank(piece) || waiting_ > kAnswerWindowBytes) {
            Fail();
        }
        return !failed_;
    }
    xml_.addData(piece.toByteArray());
    if (!Parse() || waiting_ > kAnswerWindowBytes) {
        Fail();
    }
    return !failed_;
}

bool SoapAnswerReader::Parse() {
    while (!ended_) {
        const QXmlStreamReader::TokenType token = xml_.readNext();
        if (xml_.hasError()) {
            // Running out of bytes is no failure: the parser goes on from here after the next
            // addData. An answer cut off for good leaves ended_ false, which Finish reports as
            // unreadable.
            return xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError;
        }
        waiting_ = 0;
        bool fine = true;
        switch (token) {
        case QXmlStreamReader::StartElement:
            fine = Open();
            break;
        case QXmlStreamReader::EndElement:
            fine = Close();
            break;
        case QXmlStreamReader::Characters:
            fine = Take(xml_.text());
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            fine = false;
            break;
        case QXmlStreamReader::EndDocument:
            ended_ = true;
            break;
        default:
            break;
        }
        if (!fine) {
            return false;
        }
    }
    return true;
}

bool SoapAnswerReader::Is(const char* elementNamespace, const char* elementName) const {
    return xml_.namespaceUri() == Name(elementNamespace) && xml_.name() == Name(elementName);
}

bool SoapAnswerReader::IsService(const char* elementName) const {
    return xml_.namespaceUri() == serviceNamespace_ && xml_.name() == Name(elementName);
}

// Sets the seen flags and clears field_ as it decides, so it must run exactly once per start
// element. Whatever lies under Elsewhere is Elsewhere too, so an unknown subtree such as a header
// is passed over whole.
SoapAnswerReader::Place SoapAnswerReader::PlaceOf() {
    if (open_.empty()) {
        return Is(soap::kEnvelopeNamespace, soap::kEnvelope) ? Place::Envelope : Place::Wrong;
    }
    switch (open_.back()) {
    case Place::Envelope:
        if (!bodySeen_ && Is(soap::kEnvelopeNamespace, soap::kBody)) {
            bodySeen_ = true;
            return Place::Body;
        }
        return Place::Elsewhere;
    case Place::Body:
        // The body's first element settles the kind: later ones are skipped, but a first one that
        // is neither the answer nor a fault ends the reading.
        if (kind_ != Kind::None) {
            return Place::Elsewhere;
        }
        if (xml_.namespaceUri() == serviceNamespace_ && xml_.name() == answerName_) {
            kind_ = Kind::Answer;
            return Place::Content;
        }
        if (Is(soap::kEnvelopeNamespace, soap::kFault)) {
            kind_ = Kind::Fault;
            return Place::Content;
        }
        return Place::Wrong;
    case Place::Content:
        if (kind_ == Kind::Answer && readsTable_ && !resultSeen_ &&
            IsService(soap::kGetHighScoresResult)) {
            resultSeen_ = true;
            resultNil_ = IsNil(xml_.attributes());
            return Place::Result;
        }
        if (kind_ == Kind::Fault && xml_.namespaceUri().isEmpty()) {
            for (const char* field : {soap::kFaultCode, soap::kFaultString, soap::kFaultActor}) {
                if (xml_.name() == Name(field) && !faultFields_.contains(Name(field))) {
                    faultFields_.append(Name(field));
                    field_.clear();
                    return Place::FaultField;
                }
            }
        }
        return Place::Elsewhere;
    case Place::Result:
        // Users inside a nil result are skipped, and each new user starts from a blank record so
        // that nothing carries over from the one before.
        if (!resultNil_ && IsService(soap::kUser)) {
            user_ = UserRead{};
            return Place::User;
        }
        return Place::Elsewhere;
    case Place::User:
        if (!user_.scoreSeen && IsService(soap::kUserHighScore)) {
            user_.scoreSeen = true;
            field_.clear();
            return Place::UserScore;
        }
        if (!user_.nameSeen && IsService(soap::kUserName)) {
            user_.nameSeen = true;
            user_.named = !IsNil(xml_.attributes());
            field_.clear();
            return Place::UserName;
        }
        return Place::Elsewhere;
    default:
        return Place::Elsewhere;
    }
}

bool SoapAnswerReader::Open() {
    // The size is taken before the push: the 32nd nested element is let in, the 33rd is not.
    if (static_cast<int>(open_.size()) >= kMaxXmlDepth) {
        return false;
    }
    const Place place = PlaceOf();
    if (place == Place::Wrong) {
        return false;
    }
    open_.push_back(place);
    return true;
}

bool SoapAnswerReader::Close() {
    if (open_.empty()) {
        return false;
    }
    const Place place = open_.back();
    open_.pop_back();
    switch (place) {
    case Place::UserScore:
        user_.score = field_;
        break;
    case Place::UserName:
        user_.name = field_;
        break;
    case Place::User:
        return KeepUser();
    case Place::FaultField:
        if (xml_.name() == Name(soap::kFaultCode)) {
            fault_.code = field_;
        } else if (xml_.name() == Name(soap::kFaultString)) {
            fault_.text = field_;
        } else {
            fault_.actor = field_;
        }
        break;
    default:
        break;
    }
    return true;
}

// A user without a score, or with one that is no 32-bit integer, makes the whole answer
// unreadable: 120 with blanks around it gives 120, while an empty text or 2147483648 fails.
bool SoapAnswerReader::KeepUser() {
    if (!user_.scoreSeen) {
        return false;
    }
    bool isNumber = false;
    OnlineEntry entry;
    entry.highScore = user_.score.trimmed().toInt(&isNumber);
    if (!isNumber) {
        return false;
    }
    if (user_.nameSeen && user_.named) {
        entry.name = user_.name;
    }
    // Counted even when not kept: with kept_ at 2, five users leave two entries and a count of 5.
    ++entryCount_;
    if (entries_.size() < kept_) {
        entries_.push_back(std::move(entry));
    }
    return true;
}

bool SoapAnswerReader::Take(QStringView text) {
    if (open_.empty()) {
        return true;
    }
    switch (open_.back()) {
    case Place::UserScore:
    case Place::UserName:
    case Place::FaultField:
        // Text can come in several tokens, so the limit applies to the sum: after 4000 characters
        // 96 more fit, 97 do not.
        if (field_.size() + text.size() > kMaxKeptTextLength) {
            return false;
        }
        field_ += text;
        return true;
    default:
        return true;
    }
}

AnswerKind SoapAnswerReader::Finish() {
    if (failed_ || !ended_) {
        return AnswerKind::Unreadable;
    }
    // A publication's answer needs only its response element, a table's also the result element,
    // nil or not; a fault needs its code.
    switch (kind_) {
    case Kind::Answer:
        return !readsTable_ || resultSeen_ ? AnswerKind::Answer : AnswerKind::Unreadable;
    case Kind::Fault:
        return faultFields_.contains(Name(soap::kFaultCode)) ? AnswerKind::Fault
                                                             : AnswerKind::Unreadable;
    default:
        return AnswerKind::Unreadable;
    }
}

} // namespace orvi
