/*
 * Puts nginx in front of the score server as a TLS proxy, with one port per certificate, so that a
 * client can meet each certificate separately. The constructor builds one config from MainText()
 * and a SiteText() per site, writes it to the folder and starts nginx through ServerProcess. A
 * failure on the way is kept in trouble_, which makes Listening() false and comes first in
 * ErrorLog().
 */
#include "TlsProxy.h"

#include "FreePort.h"
#include "LocalEndpoint.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace orvi::test {

namespace {

constexpr char kConfig[] = "nginx.conf";
constexpr char kErrorLog[] = "nginx-error.log";

// Everything nginx would otherwise keep in the system's folders goes to the test's, and the
// one process that a non-daemon nginx without workers runs never changes its user, as root or
// not.
QString MainText(const QString& folder) {
    // The http block is left open here; the constructor adds the sites and then the closing brace.
    // Passing both texts to one arg() call keeps a "%2" inside the folder name from being
    // replaced.
    return QStringLiteral("daemon off;\n"
                          "master_process off;\n"
                          "pid %1/nginx.pid;\n"
                          "error_log %1/%2 info;\n"
                          "events { worker_connections 64; }\n"
                          "http {\n"
                          "    access_log off;\n"
                          "    client_body_temp_path %1/client-body;\n"
                          "    proxy_temp_path %1/proxy;\n"
                          "    fastcgi_temp_path %1/fastcgi;\n"
                          "    uwsgi_temp_path %1/uwsgi;\n"
                          "    scgi_temp_path %1/scgi;\n"
                          "    client_max_body_size 64k;\n")
        .arg(folder, QString::fromLatin1(kErrorLog));
}

// One TLS site, the service's path passed on to the score server as the guide has it.
QString SiteText(quint16 port, const TestAuthority::Issued& site, const QString& servicePath,
                 quint16 scoreServerPort) {
    // "location =" matches the exact path only. The second one answers 307, which has a client
    // that follows it repeat the same method and body, now over plain HTTP: with score server port
    // 8000 and service path /s, "%5%4" becomes 8000/s.
    return QStringLiteral("    server {\n"
                          "        listen 127.0.0.1:%1 ssl;\n"
                          "        ssl_certificate %2;\n"
                          "        ssl_certificate_key %3;\n"
                          "        location = %4 {\n"
                          "            proxy_pass http://127.0.0.1:%5;\n"
                          "            proxy_set_header Host $host;\n"
                          "        }\n"
                          "        location = %6 {\n"
                          "            return 307 http://127.0.0.1:%5%4;\n"
                          "        }\n"
                          "    }\n")
        .arg(QString::number(port), site.certificate, site.key, servicePath,
             QString::number(scoreServerPort), TlsProxy::DowngradePath());
}

// nginx lives in the administrator's folders, which a user's PATH may leave out.
QString NginxProgram() {
    const QString name = QStringLiteral("nginx");
    const QString found = QStandardPaths::findExecutable(name);
    // An empty result means that neither PATH nor the sbin folders have nginx, which the
    // constructor reports.
    return found.isEmpty() ? QStandardPaths::findExecutable(
                                 name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                           : found;
}

} // namespace

QString TlsProxy::DowngradePath() {
    return QStringLiteral("/downgrade");
}

TlsProxy::TlsProxy(const QString& folder, quint16 scoreServerPort,
                   const std::vector<TestAuthority::Issued>& sites)
    : folder_(folder) {
    const QString program = NginxProgram();
    if (program.isEmpty()) {
        trouble_ = "nginx is missing (scripts/deps.sh installs it)";
        return;
    }
    const QString servicePath = DefaultServiceEndpoint().address.path();
    QString text = MainText(folder_);
    for (const TestAuthority::Issued& site : sites) {
        // One port per site, in the order of the sites.
        ports_.push_back(FreePort());
        text += SiteText(ports_.back(), site, servicePath, scoreServerPort);
    }
    text += QStringLiteral("}\n");
    const QString config = QDir(folder_).filePath(QString::fromLatin1(kConfig));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size()) {
        trouble_ = "could not write " + config.toUtf8();
        return;
    }
    // nginx opens the file by name, so the buffered text has to be written out first.
    file.close();
    // -e sets the error log before the config is read, so a mistake in the config shows in
    // ErrorLog() too.
    process_.Start(program, {QStringLiteral("-p"), folder_, QStringLiteral("-e"),
                             QDir(folder_).filePath(QString::fromLatin1(kErrorLog)),
                             QStringLiteral("-c"), config});
}

// trouble_ has to be asked first: when nginx is missing, ports_ is empty, and
// ServerProcess::Listening() returns true for an empty list.
bool TlsProxy::Listening() {
    return trouble_.isEmpty() && process_.Listening(ports_);
}

ServiceEndpoint TlsProxy::Endpoint(std::size_t site,
                                   const QList<QSslCertificate>& authorities) const {
    ServiceEndpoint endpoint = LocalEndpoint(Port(site), QStringLiteral("https"));
    endpoint.authorities = authorities;
    return endpoint;
}

QByteArray TlsProxy::ErrorLog() const {
    QFile log(QDir(folder_).filePath(QString::fromLatin1(kErrorLog)));
    // A log that cannot be opened counts as empty, which leaves trouble_ alone as the text.
    return trouble_ + (log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray());
}

} // namespace orvi::test
