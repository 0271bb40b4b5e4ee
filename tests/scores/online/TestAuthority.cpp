/*
 * Drives the openssl command to make a self-signed authority certificate and to issue TLS server
 * certificates from it, with keys, requests and records as files in one folder. The constructor
 * lays out the config, index and serial files that Issue() later signs with. Failures gather in
 * trouble_, and once it holds text Run() starts nothing more, so a caller can ask for several
 * certificates and check Made() once at the end.
 */
#include "TestAuthority.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace orvi::test {

namespace {

constexpr int kOpensslPatienceMs = 30000;
constexpr char kConfig[] = "authority.cnf";
constexpr char kCertificate[] = "authority.crt";
constexpr char kKey[] = "authority.key";
constexpr char kValidDays[] = "2";
// Year, month, day, hour, minute, second and Z for UTC, the form openssl ca takes; the two values
// lie two days apart.
constexpr char kPastStart[] = "20200101000000Z";
constexpr char kPastEnd[] = "20200103000000Z";

// What `openssl ca` needs to issue certificates of any name, with its records in the folder.
QString ConfigText(const QString& folder) {
    // arg() puts the folder into each %1. unique_subject = no lets a current and an expired
    // certificate share one common name. [subject] stays empty because the names come in through
    // -subj.
    return QStringLiteral("[ca]\n"
                          "default_ca = authority\n"
                          "[authority]\n"
                          "database = %1/index.txt\n"
                          "new_certs_dir = %1\n"
                          "serial = %1/serial\n"
                          "default_md = sha256\n"
                          "policy = any_name\n"
                          "unique_subject = no\n"
                          "[any_name]\n"
                          "commonName = supplied\n"
                          "[req]\n"
                          "distinguished_name = subject\n"
                          "[subject]\n"
                          "[authority_extensions]\n"
                          "basicConstraints = critical, CA:TRUE\n"
                          "keyUsage = critical, keyCertSign, cRLSign\n"
                          "subjectKeyIdentifier = hash\n")
        .arg(folder);
}

// A TLS server's certificate for the names, and for nothing else.
QString SiteExtensions(const QString& alternativeNames) {
    // The section name must match the "-extensions site" that Issue() passes. Clients check the
    // host against subjectAltName, so the name or address they connect to has to be listed there.
    // keyid ties the certificate to the authority's subjectKeyIdentifier.
    return QStringLiteral("[site]\n"
                          "basicConstraints = critical, CA:FALSE\n"
                          "keyUsage = critical, digitalSignature\n"
                          "extendedKeyUsage = serverAuth\n"
                          "subjectAltName = %1\n"
                          "authorityKeyIdentifier = keyid\n")
        .arg(alternativeNames);
}

// A new P-256 key beside a request or certificate, unencrypted for the server to read.
QStringList NewKey(const QString& keyFile) {
    return {QStringLiteral("-newkey"),
            QStringLiteral("ec"),
            QStringLiteral("-pkeyopt"),
            QStringLiteral("ec_paramgen_curve:P-256"),
            QStringLiteral("-nodes"),
            QStringLiteral("-keyout"),
            keyFile};
}

} // namespace

TestAuthority::TestAuthority(const QString& folder)
    : folder_(folder), openssl_(QStandardPaths::findExecutable(QStringLiteral("openssl"))) {
    if (openssl_.isEmpty()) {
        trouble_ = "openssl is missing (scripts/deps.sh installs it)";
        return;
    }
    Write(QString::fromLatin1(kConfig), ConfigText(folder_));
    // openssl ca needs its index to exist, empty at first, and a serial file with the next number
    // in hexadecimal: 01 for the first certificate, then 02.
    Write(QStringLiteral("index.txt"), QString());
    Write(QStringLiteral("serial"), QStringLiteral("01\n"));
    // -x509 makes req sign the certificate with its own new key, giving the root that Issue()
    // passes as -cert and -keyfile.
    Run(QStringList{QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-config"),
                    File(QString::fromLatin1(kConfig)), QStringLiteral("-extensions"),
                    QStringLiteral("authority_extensions"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=Orvi 3D test authority"), QStringLiteral("-days"),
                    QString::fromLatin1(kValidDays), QStringLiteral("-out"),
                    File(QString::fromLatin1(kCertificate))} +
        NewKey(File(QString::fromLatin1(kKey))));
}

QList<QSslCertificate> TestAuthority::Certificates() const {
    return QSslCertificate::fromPath(File(QString::fromLatin1(kCertificate)));
}

// Writes the extensions, makes a key and a request, then has the authority sign it. The label
// "site" gives site.crt, site.key, site.csr and site.ext, so labels must differ from one another,
// or a later call overwrites an earlier certificate, and from "authority", which names the
// authority's own files. The paths come back even when a step failed, so check Made() before using
// them.
TestAuthority::Issued TestAuthority::Issue(const QString& label, const QString& commonName,
                                           const QString& alternativeNames, Validity validity) {
    const Issued issued{File(label + QStringLiteral(".crt")), File(label + QStringLiteral(".key"))};
    const QString request = File(label + QStringLiteral(".csr"));
    const QString extensions = label + QStringLiteral(".ext");
    Write(extensions, SiteExtensions(alternativeNames));
    Run(QStringList{QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-config"),
                    File(QString::fromLatin1(kConfig)), QStringLiteral("-subj"),
                    QStringLiteral("/CN=") + commonName, QStringLiteral("-out"), request} +
        NewKey(issued.key));
    // -batch signs without asking for confirmation, and -notext keeps the readable dump out of the
    // file, leaving the PEM text.
    QStringList signing{QStringLiteral("ca"),
                        QStringLiteral("-batch"),
                        QStringLiteral("-notext"),
                        QStringLiteral("-config"),
                        File(QString::fromLatin1(kConfig)),
                        QStringLiteral("-cert"),
                        File(QString::fromLatin1(kCertificate)),
                        QStringLiteral("-keyfile"),
                        File(QString::fromLatin1(kKey)),
                        QStringLiteral("-extfile"),
                        File(extensions),
                        QStringLiteral("-extensions"),
                        QStringLiteral("site"),
                        QStringLiteral("-in"),
                        request,
                        QStringLiteral("-out"),
                        issued.certificate};
    if (validity == Validity::Current) {
        signing << QStringLiteral("-days") << QString::fromLatin1(kValidDays);
    } else {
        // -days counts from now, so a validity wholly in the past needs explicit start and end
        // dates.
        signing << QStringLiteral("-startdate") << QString::fromLatin1(kPastStart)
                << QStringLiteral("-enddate") << QString::fromLatin1(kPastEnd);
    }
    Run(signing);
    return issued;
}

QString TestAuthority::File(const QString& name) const {
    return QDir(folder_).filePath(name);
}

void TestAuthority::Write(const QString& name, const QString& text) {
    QFile file(File(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size()) {
        trouble_ += "could not write " + file.fileName().toUtf8() + "\n";
    }
}

void TestAuthority::Run(const QStringList& arguments) {
    // A failed step leaves later ones without their input files, so only the first openssl failure
    // is reported.
    if (!Made()) {
        return;
    }
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.setStandardInputFile(QProcess::nullDevice());
    openssl.start(openssl_, arguments);
    const bool finished = openssl.waitForFinished(kOpensslPatienceMs);
    // A program that did not start or ran past 30 seconds also counts as failed. The merged
    // channels put openssl's own error message into trouble_.
    if (!finished || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        trouble_ += "openssl " + arguments.join(QLatin1Char(' ')).toUtf8() + " failed:\n" +
                    openssl.readAll();
    }
}

} // namespace orvi::test
