#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

namespace orvi::test {

// A throw-away certificate authority, made with the openssl command in a folder of the test,
// and the server certificates it issues there.
class TestAuthority {
public:
    // When an issued certificate is valid: from now on, or over two days long past.
    enum class Validity { Current, Expired };

    // The files of one issued certificate and its key, for a TLS server.
    struct Issued {
        QString certificate;
        QString key;
    };

    // Makes the authority's key and certificate in the folder.
    explicit TestAuthority(const QString& folder);

    // Whether everything asked of openssl so far was done; what went wrong otherwise.
    bool Made() const { return trouble_.isEmpty(); }
    const QByteArray& Trouble() const { return trouble_; }

    // The authority's own certificate, for a client that trusts it.
    QList<QSslCertificate> Certificates() const;

    // A server certificate with its own key, under the label's file names, for the common name
    // and the subject alternative names ("DNS:localhost, IP:127.0.0.1").
    Issued Issue(const QString& label, const QString& commonName, const QString& alternativeNames,
                 Validity validity = Validity::Current);

private:
    QString File(const QString& name) const;
    void Write(const QString& name, const QString& text);
    void Run(const QStringList& arguments);

    QString folder_;
    QString openssl_;
    QByteArray trouble_;
};

} // namespace orvi::test
